#pragma once
// The folder of platform/database/icuzoekmap.h for the test processes and every
// process they start (the program, isql-fb, gbak).
#include <QString>

namespace testsupport {

// Brings `map` up to date with the libraries installed now and puts it first
// on LD_LIBRARY_PATH for the processes this one starts. This process itself
// gains only when it was started with the folder on its path (the loader
// reads the path once, at start: CTest does so).
void BereidIcuZoekmapVoor(const QString &map);

} // namespace testsupport
