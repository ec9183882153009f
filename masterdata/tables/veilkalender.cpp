// The auction calendar's list (see veilkalender.h).
#include "masterdata/tables/veilkalender.h"

#include "core/database/dm.h"

namespace masterdata {

MasterLijstInhoud VeilkalenderLijst(core::TDM &dm)
{
    // Without an order, filter or search fields of its own, the list keeps the struct's defaults,
    // including columns 100 pixels wide.
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsVeilkalender;
    lijst.kolommen = {{QStringLiteral("DAG"), QStringLiteral("Dag")}, {QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving")}};
    return lijst;
}

} // namespace masterdata
