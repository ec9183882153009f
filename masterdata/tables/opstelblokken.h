#pragma once
// The set-up blocks the grower keeps by hand (OPSTELBLOK): those of Plantion,
// or of no site, as their list shows them.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

#include <QString>

namespace core {
class TDM;
}

namespace masterdata {

// The Plantion set-up blocks: the central module's OPSTELBLOK kept to the
// blocks of Plantion (VESTIGING 4) or of no site (0), by OPSTELBLOK.
MasterLijstInhoud PlantionOpstelblokLijst(core::TDM &dm);

// "Opstelblok <OPSTELBLOK> verwijderen ?" for the current row.
QString OpstelblokVerwijderVraag(const platform::Dataset &blokken);

// A block stored without a site is stored with site 0.
void LegeVestigingInvullen(platform::Dataset &blokken);

} // namespace masterdata
