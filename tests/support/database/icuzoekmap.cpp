/*
 * Refreshes the folder for all ICU names and, only if that succeeds, puts its absolute path first
 * on the library path.
 */
#include "tests/support/database/icuzoekmap.h"

#include "platform/database/icuzoekmap.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace testsupport {

void BereidIcuZoekmapVoor(const QString &map)
{
    const QString zoekmapPad = QDir(map).absolutePath();
    if (!platform::VernieuwIcuZoekmap(zoekmapPad, platform::IcuZoeknamen::Alle))
        return;
    QStringList bibliotheekpad = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Keeps the folder from appearing twice: "/a:/map" becomes "/map:/a".
    bibliotheekpad.removeAll(zoekmapPad);
    bibliotheekpad.prepend(zoekmapPad);
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(bibliotheekpad.join(QLatin1Char(':'))));
}

} // namespace testsupport
