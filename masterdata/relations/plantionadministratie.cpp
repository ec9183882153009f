#include "masterdata/relations/plantionadministratie.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"

namespace masterdata {

namespace {

void vulTabel(TDM_VBN &vbn, platform::Dataset &ds)
{
    // Every row, also those the list hides; the user's filter comes back.
    const bool gefilterd = ds.filtered();
    ds.setFiltered(false);
    for (ds.first(); !ds.eof(); ds.next()) {
        const int fh = ds.fieldByName(QStringLiteral("FH_ADM_NR")).asInteger();
        const int plantion = vbn.Get_IntValue(QStringLiteral("Select PLANTION_ADMINNR from  BEDRIJFSCODE where FH_ADMINNR = ?"), {fh});
        ds.edit();
        ds.fieldByName(QStringLiteral("PLANTION_ADM_NR")).setAsInteger(plantion);
        ds.post();
    }
    ds.setFiltered(gefilterd);
    ds.first();
}

} // namespace

void PlantionAdministratienummersAanvullen(core::TDM &dm, TDM_VBN &vbn)
{
    platform::Dataset &kopers = *dm.cdsKopers;
    if (!vbn.sqlConn().isOpen() || !kopers.active() || kopers.isEmpty()
        || kopers.fieldByName(QStringLiteral("PLANTION_ADM_NR")).asInteger() != 0)
        return;
    for (platform::Dataset *ds : {dm.cdsKopers, dm.cdsTRansport, dm.cdsLocaties}) {
        if (ds->active())
            vulTabel(vbn, *ds);
    }
}

} // namespace masterdata
