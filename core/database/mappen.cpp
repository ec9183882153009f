// The folder layout of the files the program keeps outside its databases:
// outgoing messages under the settings' DIR1, incoming ones under DIR3, photos
// under DIR2/DIR4 or the photo book, invoices and overviews next to the
// program. Every getter hands out a full path ending in '/' and creates the
// folder when it is missing, so callers never build paths themselves.
#include "core/database/mappen.h"

#include "core/settings/datafolders.h"
#include "platform/dataset/dataset.h"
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

} // namespace

Mappen::Mappen(const platform::Dataset &alginst, platform::Dialogs &dialogs)
    : m_alginst(alginst)
    , m_dialogs(dialogs)
{
}

QString Mappen::instelling(const char *kolom) const
{
    return m_alginst.fieldByName(QString::fromLatin1(kolom)).asString();
}

// The root of DIR1 or DIR3. An empty setting would put the message folders at
// the root of the file system: the action that needs the folder stops with a
// warning that tells the user to fill it in.
QString Mappen::berichtenRoot(const char *kolom, const QString &melding)
{
    const QString waarde = instelling(kolom);
    if (isLeeg(waarde)) {
        Log::warning(LogChannel::General, QStringLiteral("Geen map ingesteld in %1").arg(QString::fromLatin1(kolom)));
        platform::stopMetWaarschuwing(melding.arg(waarde));
    }
    return alsMap(waarde);
}

QString Mappen::uitgaand(const QString &sub)
{
    return aangemaakt(berichtenRoot("DIR1", uitgaandOntbreekt) + sub);
}

QString Mappen::opgehaald(const QString &sub)
{
    return aangemaakt(berichtenRoot("DIR3", opgehaaldOntbreekt) + sub);
}

QString Mappen::fotoboekMap(const QString &waarschuwing)
{
    const QString map = schrijfbareProgrammaSubmap(QStringLiteral("Fotoboek"));
    if (!QFileInfo(map).isDir())
        m_dialogs.warning(waarschuwing);
    return map;
}


QString Mappen::Get_MapNietVerzonden()
{
    return uitgaand(QStringLiteral("Verzonden/Niet verzonden/"));
}

QString Mappen::Get_MapNietVerzondenEKT()
{
    return uitgaand(QStringLiteral("Verzonden/Niet verzonden/EKT/"));
}

QString Mappen::Get_MapVerzondenEAB()
{
    return uitgaand(QStringLiteral("Verzonden/EAB/"));
}

QString Mappen::Get_MapVerzondenEKT()
{
    return uitgaand(QStringLiteral("Verzonden/EKT/"));
}

QString Mappen::Get_MapOrderResponse()
{
    return uitgaand(QStringLiteral("Verzonden/OrderResponse/"));
}

QString Mappen::Get_GelezenMap(TBestandsType soort)
{
    switch (soort) {
    case TBestandsType::bt_Onbepaald:
        return opgehaald(QStringLiteral("Gelezen/"));
    case TBestandsType::btPTYVWD:
        return opgehaald(QStringLiteral("Gelezen/Partijverantwoording/"));
    case TBestandsType::btDagstaat:
        return opgehaald(QStringLiteral("Gelezen/Dagstaat/"));
    case TBestandsType::btPVWEDI:
        return opgehaald(QStringLiteral("Gelezen/Tussentijds/"));
    case TBestandsType::btOnbekend:
        return opgehaald(QStringLiteral("Gelezen/Onbekend/"));
    case TBestandsType::btAperak:
        return opgehaald(QStringLiteral("Gelezen/Aperak/"));
    case TBestandsType::btEKT:
        return opgehaald(QStringLiteral("Gelezen/EKT/"));
    case TBestandsType::btOrder:
    case TBestandsType::btOrderRsp:
        return Get_MapOrders();
    case TBestandsType::btVerzamelorder:
        return Get_MapOrdersAfgekeurd();
    case TBestandsType::btEenheidsorder:
        break;
    }
    return opgehaald(QStringLiteral("Gelezen/Onbepaald/"));
}

QString Mappen::Get_MapOrders()
{
    return opgehaald(QStringLiteral("ORDERS/"));
}

QString Mappen::Get_MapOrdersAfgekeurd()
{
    return opgehaald(QStringLiteral("ORDERS/AFGEKEURD/"));
}

QString Mappen::Get_MapOrdersOrigineel()
{
    // The folder has always been spelled this way; existing installations hold it.
    return opgehaald(QStringLiteral("ORDERS/ORGINEEL/"));
}

QString Mappen::Get_MapGelezenOrders()
{
    return opgehaald(QStringLiteral("Gelezen/Orders/"));
}

QString Mappen::Get_TmpMap()
{
    return opgehaald(QStringLiteral("tmp/"));
}

QString Mappen::Get_ProgrammaMap() const
{
    return ProgrammaMap;
}

QString Mappen::Get_MapFacturen()
{
    return schrijfbareProgrammaSubmap(QStringLiteral("Facturen"));
}

QString Mappen::Get_MapOverzichten()
{
    return schrijfbareProgrammaSubmap(QStringLiteral("Overzichten"));
}

QString Mappen::Get_MapOverzichtenAangemaakt()
{
    return Get_MapOverzichten();
}

QString Mappen::Get_MapOverzichtenAangemaakt2()
{
    return Get_MapOverzichten();
}

QString Mappen::Get_FotoMap()
{
    const QString waarschuwing = QStringLiteral(
        "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. "
        "Die dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen");
    const QString dir2 = instelling("DIR2");
    if (isLeeg(dir2))
        return fotoboekMap(waarschuwing);
    const QString map = alsMap(dir2);
    if (!maakMap(map))
        m_dialogs.warning(waarschuwing);
    return map;
}

QString Mappen::FotoMapPad() const
{
    const QString dir2 = instelling("DIR2");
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

QString Mappen::Get_NieuweFotosMap()
{
    // Offered in this order; a candidate that does not exist is skipped, not made.
    for (const char *kolom : {"DIR4", "dir_NieuweFotos_LaatsGeopend", "DIR2"}) {
        const QString waarde = instelling(kolom);
        if (!isLeeg(waarde) && QFileInfo(alsMap(waarde)).isDir())
            return alsMap(waarde);
    }
    return fotoboekMap(QStringLiteral(
        "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. "
        "Doe dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen"));
}

void Mappen::ControleerBerichtenMappen()
{
    const std::pair<const char *, QString> roots[] = {{"DIR1", uitgaandOntbreekt}, {"DIR3", opgehaaldOntbreekt}};
    for (const auto &[kolom, melding] : roots) {
        const QString waarde = instelling(kolom);
        if (isLeeg(waarde) || !maakMap(alsMap(waarde)))
            m_dialogs.warning(melding.arg(waarde));
    }
}

} // namespace core
