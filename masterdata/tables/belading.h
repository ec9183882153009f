#pragma once
// The description a loading gets from its numbers: how many layers on a
// trolley, how many containers in a layer, which container and what goes in it.
#include <QString>

namespace masterdata {

// "5x8 [580] (Fustinhoud :10) ": layers per trolley, containers per layer,
// the container code and the container's content, with a trailing blank.
QString BeladingOmschrijving(int lagenPerKar, int fustenPerLaag, const QString &fustcode, int fustinhoud);

} // namespace masterdata
