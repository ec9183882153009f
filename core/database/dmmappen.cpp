// The folder layout of the files the program keeps outside its databases:
// outgoing messages under the settings' DIR1, incoming ones under DIR3, photos
// under DIR2/DIR4 or the photo book, invoices and overviews next to the
// program. Every getter hands out a full path ending in '/' and creates the
// folder when it is missing, so callers never build paths themselves.
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

const QString uitgaandOntbreekt = QStringLiteral(
    "De map voor uitgaande berichten bestaat (nog) niet (%1). Controleer de algemene instellingen.");
const QString opgehaaldOntbreekt = QStringLiteral(
    "De map voor opgehaalde berichten bestaat (nog) niet (%1). Controleer de algemene instellingen.");

QString instelling(const TDM &dm, const char *kolom)
{
    return dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)).asString();
}

bool isLeeg(const QString &waarde)
{
    return waarde.trimmed().isEmpty();
}

// A folder setting as a path ending in '/' (a setting typed with '\' works too).
QString alsMap(const QString &waarde)
{
    return metSlash(QDir::fromNativeSeparators(waarde));
}

// Creates the folder with its parents; true when it exists afterwards.
bool maakMap(const QString &map)
{
    if (QDir().mkpath(map) && QFileInfo(map).isDir())
        return true;
    Log::warning(LogChannel::General, QStringLiteral("Map kan niet worden aangemaakt: ") + map);
    return false;
}

QString aangemaakt(const QString &map)
{
    maakMap(map);
    return map;
}

// The root of DIR1 or DIR3. An empty setting would put the message folders at
// the root of the file system: the user is told to fill it in and the action
// that needs the folder stops.
QString berichtenRoot(const TDM &dm, const char *kolom, const QString &melding)
{
    const QString waarde = instelling(dm, kolom);
    if (isLeeg(waarde)) {
        Log::warning(LogChannel::General, QStringLiteral("Geen map ingesteld in %1").arg(QString::fromLatin1(kolom)));
        platform::dialogs().warning(melding.arg(waarde));
        platform::abortSilently();
    }
    return alsMap(waarde);
}

QString uitgaand(const TDM &dm, const QString &sub)
{
    return aangemaakt(berichtenRoot(dm, "DIR1", uitgaandOntbreekt) + sub);
}

QString opgehaald(const TDM &dm, const QString &sub)
{
    return aangemaakt(berichtenRoot(dm, "DIR3", opgehaaldOntbreekt) + sub);
}

// A folder next to the program that the program writes into. An installation
// whose program folder the user cannot write (a system-wide install) keeps it
// in the user's own data folder instead.
QString schrijfbareProgrammaSubmap(const QString &naam)
{
    const QString map = ProgrammaMap + naam + QLatin1Char('/');
    if (QDir().mkpath(map) && QFileInfo(map).isDir() && QFileInfo(map).isWritable())
        return map;
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (basis.isEmpty())
        return map;
    const QString perGebruiker = metSlash(basis) + naam + QLatin1Char('/');
    Log::info(LogChannel::General, QStringLiteral("%1 niet schrijfbaar, gebruikt %2").arg(map, perGebruiker));
    return aangemaakt(perGebruiker);
}

QString fotoboekMap(const QString &waarschuwing)
{
    const QString map = schrijfbareProgrammaSubmap(QStringLiteral("Fotoboek"));
    if (!QFileInfo(map).isDir())
        platform::dialogs().warning(waarschuwing);
    return map;
}

} // namespace

QString TDM::Get_MapNietVerzonden()
{
    return uitgaand(*this, QStringLiteral("Verzonden/Niet verzonden/"));
}

QString TDM::Get_MapNietVerzondenEKT()
{
    return uitgaand(*this, QStringLiteral("Verzonden/Niet verzonden/EKT/"));
}

QString TDM::Get_MapVerzondenEAB()
{
    return uitgaand(*this, QStringLiteral("Verzonden/EAB/"));
}

QString TDM::Get_MapVerzondenEKT()
{
    return uitgaand(*this, QStringLiteral("Verzonden/EKT/"));
}

QString TDM::Get_MapOrderResponse()
{
    return uitgaand(*this, QStringLiteral("Verzonden/OrderResponse/"));
}

QString TDM::Get_GelezenMap(TBestandsType soort)
{
    switch (soort) {
    case TBestandsType::bt_Onbepaald:
        return opgehaald(*this, QStringLiteral("Gelezen/"));
    case TBestandsType::btPTYVWD:
        return opgehaald(*this, QStringLiteral("Gelezen/Partijverantwoording/"));
    case TBestandsType::btDagstaat:
        return opgehaald(*this, QStringLiteral("Gelezen/Dagstaat/"));
    case TBestandsType::btPVWEDI:
        return opgehaald(*this, QStringLiteral("Gelezen/Tussentijds/"));
    case TBestandsType::btOnbekend:
        return opgehaald(*this, QStringLiteral("Gelezen/Onbekend/"));
    case TBestandsType::btAperak:
        return opgehaald(*this, QStringLiteral("Gelezen/Aperak/"));
    case TBestandsType::btEKT:
        return opgehaald(*this, QStringLiteral("Gelezen/EKT/"));
    case TBestandsType::btOrder:
    case TBestandsType::btOrderRsp:
        return Get_MapOrders();
    case TBestandsType::btVerzamelorder:
        return Get_MapOrdersAfgekeurd();
    case TBestandsType::btEenheidsorder:
        break;
    }
    return opgehaald(*this, QStringLiteral("Gelezen/Onbepaald/"));
}

QString TDM::Get_MapOrders()
{
    return opgehaald(*this, QStringLiteral("ORDERS/"));
}

QString TDM::Get_MapOrdersAfgekeurd()
{
    return opgehaald(*this, QStringLiteral("ORDERS/AFGEKEURD/"));
}

QString TDM::Get_MapOrdersOrigineel()
{
    // The folder has always been spelled this way; existing installations hold it.
    return opgehaald(*this, QStringLiteral("ORDERS/ORGINEEL/"));
}

QString TDM::Get_MapGelezenOrders()
{
    return opgehaald(*this, QStringLiteral("Gelezen/Orders/"));
}

QString TDM::Get_TmpMap()
{
    return opgehaald(*this, QStringLiteral("tmp/"));
}

QString TDM::Get_ProgrammaMap() const
{
    return ProgrammaMap;
}

QString TDM::Get_MapFacturen()
{
    return schrijfbareProgrammaSubmap(QStringLiteral("Facturen"));
}

QString TDM::Get_MapOverzichten()
{
    return schrijfbareProgrammaSubmap(QStringLiteral("Overzichten"));
}

QString TDM::Get_MapOverzichtenAangemaakt()
{
    return Get_MapOverzichten();
}

QString TDM::Get_MapOverzichtenAangemaakt2()
{
    return Get_MapOverzichten();
}

QString TDM::Get_FotoMap()
{
    const QString waarschuwing = QStringLiteral(
        "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. "
        "Die dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen");
    const QString dir2 = instelling(*this, "DIR2");
    if (isLeeg(dir2))
        return fotoboekMap(waarschuwing);
    const QString map = alsMap(dir2);
    if (!maakMap(map))
        platform::dialogs().warning(waarschuwing);
    return map;
}

QString TDM::FotoMapPad() const
{
    const QString dir2 = instelling(*this, "DIR2");
    if (!isLeeg(dir2))
        return alsMap(dir2);
    const QString programma = ProgrammaMap + QStringLiteral("Fotoboek/");
    const QFileInfo programmaMap(programma);
    if (programmaMap.isDir() && programmaMap.isWritable())
        return programma;
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!basis.isEmpty() && QFileInfo(metSlash(basis) + QStringLiteral("Fotoboek/")).isDir())
        return metSlash(basis) + QStringLiteral("Fotoboek/");
    return programma;
}

QString TDM::Get_NieuweFotosMap()
{
    // Offered in this order; a candidate that does not exist is skipped, not made.
    for (const char *kolom : {"DIR4", "dir_NieuweFotos_LaatsGeopend", "DIR2"}) {
        const QString waarde = instelling(*this, kolom);
        if (!isLeeg(waarde) && QFileInfo(alsMap(waarde)).isDir())
            return alsMap(waarde);
    }
    return fotoboekMap(QStringLiteral(
        "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. "
        "Doe dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen"));
}

void TDM::ControleerBerichtenMappen()
{
    const std::pair<const char *, QString> roots[] = {{"DIR1", uitgaandOntbreekt}, {"DIR3", opgehaaldOntbreekt}};
    for (const auto &[kolom, melding] : roots) {
        const QString waarde = instelling(*this, kolom);
        if (isLeeg(waarde) || !maakMap(alsMap(waarde)))
            platform::dialogs().warning(melding.arg(waarde));
    }
}

} // namespace core
