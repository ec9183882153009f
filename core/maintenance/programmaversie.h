#pragma once
// The program's own version, "year.month.day.build" as the build system
// stamps it (QCoreApplication::applicationVersion(), set at start). The
// build is the schema version the database upgrade compares with.
#include <QString>

namespace core {

struct TFileVersie {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The four numbers; a missing or unreadable part is 0.
TFileVersie Get_FileVersie();
// "major.minor.release.build" in decimal.
QString Get_VersieTekst();
int Get_BuildNummer();

} // namespace core
