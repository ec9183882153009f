#include "core/settings/datafolders.h"

#include "platform/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace core {

QString ProgrammaMap;
DataLocatie DataMap;
DataLocatie VBNDataMap;
bool DataMapUitIni = false;
QString LokaleMap;

QString metSlash(const QString &map)
{
    return map.endsWith(QLatin1Char('/')) ? map : map + QLatin1Char('/');
}

QStringList iniRegels(const QByteArray &content)
{
    QStringList regels;
    QString text = QString::fromUtf8(content);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        regels << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        regels << text.mid(start);
    return regels;
}

DataLocatie::DataLocatie(const QString &map)
    : m_map(map.isEmpty() ? map : metSlash(map))
{
}

bool DataLocatie::opServer() const
{
    return platform::isServerPath(m_map);
}

QString DataLocatie::database(const QString &naam) const
{
    return m_map + naam;
}

QString DataLocatie::lokaleMap() const
{
    return opServer() ? QString() : m_map;
}

QString DataLocatie::serverMap() const
{
    return platform::databaseFilePath(m_map);
}

QString LokaleMapVoor(const DataLocatie &dataMap)
{
    if (!dataMap.opServer())
        return dataMap.lokaleMap();
    return metSlash(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

namespace {

// A folder as the user wrote it: blanks around it dropped, a relative path
// taken from the program folder (not from wherever the program was started),
// a server's "host:path" left alone; always with a trailing '/'.
QString mapUitRegel(const QString &programmaMap, const QString &regel)
{
    const QString map = regel.trimmed();
    if (platform::isServerPath(map) || QDir::isAbsolutePath(map))
        return metSlash(map);
    return metSlash(QDir::cleanPath(QDir(programmaMap).absoluteFilePath(map)));
}

} // namespace

DataFolders dataMappenUitRegels(const QString &programmaMap, QStringList regels)
{
    // Blank lines at the end are no lines: an editor's extra Enter must not
    // turn a two-line file into a three-line one.
    while (!regels.isEmpty() && regels.last().trimmed().isEmpty())
        regels.removeLast();
    DataFolders mappen;
    if (regels.isEmpty() || regels.first().trimmed().isEmpty()) {
        // Without a usable first line the file counts as absent: an empty
        // folder name would put the database at the root of the file system.
        mappen.dataMap = DataLocatie(metSlash(programmaMap) + QStringLiteral("Data/"));
        mappen.vbnDataMap = mappen.dataMap;
        return mappen;
    }
    mappen.uitIni = true;
    mappen.dataMap = DataLocatie(mapUitRegel(programmaMap, regels.at(0)));
    mappen.vbnDataMap = regels.size() == 2 ? DataLocatie(mapUitRegel(programmaMap, regels.at(1))) : mappen.dataMap;
    return mappen;
}

QString iniRegelsFout(const QStringList &regels)
{
    // PATH_MAX: no folder on this machine has a longer name.
    constexpr qsizetype langsteMap = 4096;
    // Only the first two lines name folders.
    for (qsizetype r = 0; r < std::min<qsizetype>(regels.size(), 2); ++r) {
        const QString &regel = regels.at(r);
        if (regel.size() > langsteMap)
            return QStringLiteral("regel %1 is langer dan een mapnaam kan zijn").arg(r + 1);
        const bool geenTekst = std::any_of(regel.begin(), regel.end(), [](QChar c) {
            return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ReplacementCharacter || c.unicode() == 0x7f;
        });
        if (geenTekst)
            return QStringLiteral("regel %1 bevat tekens die in geen mapnaam staan").arg(r + 1);
    }
    return {};
}

QString BepaalDataMappen(const QString &programmaMap)
{
    ProgrammaMap = metSlash(programmaMap);
    QStringList regels;
    const QString pad = ProgrammaMap + QStringLiteral("Tulvermark_DB.ini");
    QFile ini(pad);
    if (ini.open(QIODevice::ReadOnly))
        regels = iniRegels(ini.readAll());
    QString fout = iniRegelsFout(regels);
    if (!fout.isEmpty()) {
        fout = QStringLiteral("Het bestand %1 is beschadigd: %2. Zet in de eerste regel de map van de gegevens "
                              "(en eventueel in de tweede de map van de VBN-codelijsten) en start het programma opnieuw.")
                   .arg(QDir::toNativeSeparators(pad), fout);
        regels.clear();
    }
    const DataFolders mappen = dataMappenUitRegels(ProgrammaMap, regels);
    DataMap = mappen.dataMap;
    VBNDataMap = mappen.vbnDataMap;
    DataMapUitIni = mappen.uitIni;
    LokaleMap = LokaleMapVoor(DataMap);
    return fout;
}

QString databasePadIn(const DataLocatie &locatie, const QString &naam, const QString &oudeNaam, bool uitIni)
{
    if (locatie.opServer())
        return locatie.database(naam);
    const QString map = locatie.lokaleMap();
    const QString pad = map + naam;
    if (uitIni || QFileInfo::exists(pad))
        return pad;
    const QString oudPad = map + oudeNaam;
    if (!QFileInfo::exists(oudPad))
        return {};
    if (!QFile::rename(oudPad, pad))
        return oudPad;
    return QFileInfo::exists(pad) ? pad : oudPad;
}

QString Get_DatabasePad()
{
    return databasePadIn(DataMap, QStringLiteral("QXData.fdb"), QStringLiteral("QXData.gdb"), DataMapUitIni);
}

QString Get_VBNDatabasePad()
{
    return databasePadIn(VBNDataMap, QStringLiteral("QX_VBN.fdb"), QStringLiteral("QX_VBN.gdb"), DataMapUitIni);
}

} // namespace core
