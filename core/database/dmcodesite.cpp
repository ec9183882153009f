/*
 * Chooses the folder for the daily logs at start-up and clears out old ones. The constructor tries
 * the program's own folder first and the reserve folder second, testing each by really making a
 * file in it. The outcome goes to the platform log, after which old day files in that folder are
 * removed. With neither folder writable the log gets an empty folder name and the user is warned.
 */
#include "core/database/dmcodesite.h"

#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace core {

namespace {

// A folder the log can really be written in: created when missing, and a
// file can be made in it (a folder's mode alone does not tell, for root or
// on a read-only mount).
bool beschrijfbaar(const QString &map)
{
    if (!QDir().mkpath(map))
        return false;
    QFile proef(QDir(map).filePath(QStringLiteral(".schrijfproef")));
    const bool ok = proef.open(QIODevice::WriteOnly);
    // remove() closes the file before deleting it, so the probe needs no separate close.
    proef.remove();
    return ok;
}

} // namespace

int RuimOudeLogsOp(const QString &logMap, const QDate &vandaag, const int bewaarDagen)
{
    // The limit day itself is kept: with 31 January and 30 days the limit is 1 January, so
    // 20240101 stays and 20231231 goes.
    const QDate grens = vandaag.addDays(-bewaarDagen);
    int verwijderd = 0;
    const QDir map(logMap);
    static const QRegularExpression dagnaam(QStringLiteral("^\\d{8}$"));
    for (const QString &naam : map.entryList(QDir::Files)) {
        const QDate dag = QDate::fromString(naam, QStringLiteral("yyyyMMdd"));
        // The pattern admits names of exactly eight digits and isValid() refuses impossible dates
        // such as 20241345. A file that cannot be removed is not counted.
        if (dagnaam.match(naam).hasMatch() && dag.isValid() && dag < grens && QFile::remove(map.filePath(naam)))
            ++verwijderd;
    }
    return verwijderd;
}

QString TDMCodesite::standaardReserveMap()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Log/");
}

TDMCodesite::TDMCodesite(const QString &programmaMap, platform::Dialogs &dialogs, const QString &reserveMap)
{
    const QString eigen = programmaMap + QStringLiteral("Log/");
    if (beschrijfbaar(eigen))
        m_logMap = eigen;
    else if (beschrijfbaar(reserveMap))
        m_logMap = reserveMap;
    platform::Log::setFolder(m_logMap);
    if (!m_logMap.isEmpty())
        RuimOudeLogsOp(m_logMap, QDate::currentDate());
    if (m_logMap.isEmpty())
        dialogs.warning(QStringLiteral("Er kan geen logboek worden bijgehouden: de mappen %1 en %2 "
                                       "kunnen niet worden beschreven.")
                            .arg(QDir::toNativeSeparators(eigen), QDir::toNativeSeparators(reserveMap)));
}

} // namespace core
