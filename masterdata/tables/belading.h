#pragma once
// The loadings' list (FD_BELADING) and the description a loading gets from its
// numbers: how many layers on a trolley, how many containers in a layer,
// which container and what goes in it.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

#include <QString>

namespace core {
class TDM;
}

namespace masterdata {

// The loadings' list: the central module's FD_BELADING by OMSCHRIJVING, which
// is also the key of the rows deleted together.
MasterLijstInhoud BeladingLijst(core::TDM &dm);

// "Belading<NUMMER> verwijderen ?" for the current row.
QString BeladingVerwijderVraag(const platform::Dataset &beladingen);

// "5x8 [580] (Fustinhoud :10) ": layers per trolley, containers per layer,
// the container code and the container's content, with a trailing blank.
QString BeladingOmschrijving(int lagenPerKar, int fustenPerLaag, const QString &fustcode, int fustinhoud);

// Rewrites the description of the loading being edited from the numbers and
// its VBN_FUSTCODE; a row not in edit state is left alone.
void BeladingOmschrijvingBijwerken(platform::Dataset &beladingen, int lagenPerKar, int fustenPerLaag, int fustinhoud);

} // namespace masterdata
