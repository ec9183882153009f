#include "core/settings/mapkeuze.h"

#include "platform/actions/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString MapKeuzeStart(const QString &gevraagd, const QString &terugval)
{
    for (const QString &map : {gevraagd, terugval}) {
        if (!map.trimmed().isEmpty() && QFileInfo(map).isDir())
            return map;
    }
    return QDir::rootPath();
}

MapBevestiging MapBevestigen(const QString &pad, platform::Dialogs &dialogs)
{
    if (!pad.trimmed().isEmpty() && QFileInfo(pad).isDir())
        return MapBevestiging::Ok;
    if (dialogs.ask(QStringLiteral("Het opgegeven pad bestaat niet. Wilt u deze directory nu aanmaken ?"),
                    platform::Buttons::YesNo, platform::DialogIcon::Confirmation)
        != platform::Answer::Yes)
        return MapBevestiging::Geannuleerd;
    if (!pad.trimmed().isEmpty() && QDir().mkpath(pad) && QFileInfo(pad).isDir())
        return MapBevestiging::Ok;
    return MapBevestiging::BlijfOpen;
}

QString MapNietAangemaakt()
{
    return QStringLiteral("Het opgegeven pad kan niet worden aangemaakt. Controleer de invoer.");
}

} // namespace core
