// The grower's own set-up blocks (see opstelblokken.h).
#include "masterdata/tables/opstelblokken.h"

#include "core/database/dm.h"

namespace masterdata {

MasterLijstInhoud PlantionOpstelblokLijst(core::TDM &dm)
{
    // sleutelVeld keeps its default NUMMER, so selected rows are deleted by number and not by the
    // OPSTELBLOK code shown. There are no search fields.
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsOpstelblok;
    lijst.sorteerVeld = QStringLiteral("OPSTELBLOK");
    lijst.kolommen = {{QStringLiteral("OPSTELBLOK"), QStringLiteral("Opstelblok"), 90},
                      {QStringLiteral("VOLGLETTER"), QStringLiteral("Volgletter"), 80},
                      {QStringLiteral("PRODUKTEN"), QStringLiteral("Produkten/omschrijving"), 300}};
    lijst.filter = QStringLiteral("( VESTIGING = 0) OR (VESTIGING=4) ");
    return lijst;
}

QString OpstelblokVerwijderVraag(const platform::Dataset &blokken)
{
    return QStringLiteral("Opstelblok ") + blokken.fieldByName(QStringLiteral("OPSTELBLOK")).asString() + QStringLiteral(" verwijderen ?");
}

// Only a null is replaced; a site already filled in stays. The 0 is one of the two values the
// filter of PlantionOpstelblokLijst admits, so the block remains part of that list.
void LegeVestigingInvullen(platform::Dataset &blokken)
{
    platform::Field &vestiging = blokken.fieldByName(QStringLiteral("VESTIGING"));
    if (vestiging.isNull())
        vestiging.setAsInteger(0);
}

} // namespace masterdata
