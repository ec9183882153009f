#include "masterdata/relations/plantionadministratie.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/database/sqlopdracht.h"
#include "platform/dataset/dataset.h"

namespace masterdata {

namespace {

// Written by direct statements, each only where the number differs: another
// workstation that starts at the same moment writes the same numbers, and
// meeting its write is no change of anyone's to refuse or ask about.
void vulTabel(core::TDM &dm, TDM_VBN &vbn, platform::Dataset &ds, const QString &tabel)
{
    platform::SqlOpdracht zet(dm.sqlConn(), QStringLiteral("update %1 set PLANTION_ADM_NR = ? where NUMMER = ? "
                                                            "and FH_ADM_NR is not distinct from ? and PLANTION_ADM_NR is distinct from ?")
                                                 .arg(tabel));
    // Every row, also those the list hides; the user's filter comes back.
    const bool gefilterd = ds.filtered();
    ds.setFiltered(false);
    for (ds.first(); !ds.eof(); ds.next()) {
        const platform::Field &fh = ds.fieldByName(QStringLiteral("FH_ADM_NR"));
        const int plantion = vbn.Get_IntValue(QStringLiteral("Select PLANTION_ADMINNR from  BEDRIJFSCODE where FH_ADMINNR = ?"), {fh.asInteger()});
        zet.voerUitEigenWijziging({plantion, ds.fieldByName(QStringLiteral("NUMMER")).value(), fh.value(), plantion});
    }
    ds.setFiltered(gefilterd);
    ds.refresh();
    ds.first();
}

} // namespace

void PlantionAdministratienummersAanvullen(core::TDM &dm, TDM_VBN &vbn)
{
    platform::Dataset &kopers = *dm.cdsKopers;
    if (!vbn.sqlConn().isOpen() || !kopers.active() || kopers.isEmpty()
        || kopers.fieldByName(QStringLiteral("PLANTION_ADM_NR")).asInteger() != 0)
        return;
    const std::pair<platform::Dataset *, QString> tabellen[] = {
        {dm.cdsKopers, QStringLiteral("KOPERS")}, {dm.cdsTRansport, QStringLiteral("TRANSPORT")}, {dm.cdsLocaties, QStringLiteral("LOCATIES")}};
    for (const auto &[ds, tabel] : tabellen) {
        if (ds->active())
            vulTabel(dm, vbn, *ds, tabel);
    }
}

} // namespace masterdata
