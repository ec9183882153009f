// The program's own version (see programmaversie.h).
#include "core/maintenance/programmaversie.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace core {

// Parses the application version string anew on each call into four numbers; the version text and
// the build number are both derived from that result, so they cannot disagree while the
// application version stays the same.
TFileVersie Get_FileVersie()
{
    const QVersionNumber versie = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return {versie.segmentAt(0), versie.segmentAt(1), versie.segmentAt(2), versie.segmentAt(3)};
}

QString Get_VersieTekst()
{
    const TFileVersie v = Get_FileVersie();
    return QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
}

int Get_BuildNummer()
{
    return Get_FileVersie().Build;
}

} // namespace core
