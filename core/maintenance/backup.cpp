#include "core/maintenance/backup.h"

#include "platform/database/gedeeldebestanden.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

#include <sys/stat.h>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

QString backupNaam(int n)
{
    return QStringLiteral("BAK_QXDATA_%1_.gbk").arg(n);
}

QString volledigPad(const QString &map, const QString &naam)
{
    if (naam.isEmpty() || platform::isServerPath(naam) || QFileInfo(naam).isAbsolute() || map.isEmpty())
        return naam;
    return QDir(map).filePath(naam);
}

// A large database takes its time, but gbak never runs for ever.
constexpr int kGbakTijd = 4 * 60 * 60 * 1000;

// gbak's own reason: its lines that report the error ("gbak: ERROR:…"), or
// its last line when it wrote none of those.
QString GbakReden(const QString &uitvoer)
{
    QStringList fouten;
    const QStringList regels = uitvoer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &regel : regels)
        if (regel.contains(QLatin1String("ERROR"), Qt::CaseInsensitive))
            fouten << regel.trimmed();
    if (fouten.isEmpty() && !regels.isEmpty())
        fouten << regels.last().trimmed();
    return fouten.join(QLatin1Char('\n'));
}

// The nearest existing folder on the way to `pad` (a backup file and its
// new folders do not exist yet).
QString bestaandeMap(const QString &pad)
{
    QFileInfo info(pad);
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

// The file system's device of an existing folder; false where it gives none.
bool apparaatVan(const QString &map, dev_t *apparaat)
{
    struct stat info {};
    if (::stat(QFile::encodeName(map).constData(), &info) != 0)
        return false;
    *apparaat = info.st_dev;
    return true;
}

} // namespace

bool BackupOpZelfdeSchijf(const QString &database, const QString &doel, const QString &map)
{
    if (platform::isServerPath(database) || !QFileInfo::exists(database) || doel.isEmpty())
        return false;
    const QString bron = QFileInfo(database).absolutePath();
    const QString backup = bestaandeMap(volledigPad(map, doel));
    // The device the file system reports holds in any root; the mount table
    // knows nothing in a root that is not itself a mount point (a chroot,
    // some containers), so it only answers where stat() has no answer.
    dev_t bronApparaat = 0;
    dev_t backupApparaat = 0;
    if (apparaatVan(bron, &bronApparaat) && apparaatVan(backup, &backupApparaat))
        return bronApparaat == backupApparaat;
    const QStorageInfo bronSchijf(bron);
    const QStorageInfo backupSchijf(backup);
    return bronSchijf.isValid() && backupSchijf.isValid() && bronSchijf.device() == backupSchijf.device()
           && bronSchijf.rootPath() == backupSchijf.rootPath();
}

QString ZelfdeSchijfWaarschuwing()
{
    return QStringLiteral("Let op: de backup staat op dezelfde schijf als de database. Gaat die schijf kapot, dan bent u "
                          "beide kwijt. Kies met \"...\" een map op een andere schijf, bijvoorbeeld een USB-stick.");
}

QString VolgendeBackupNaam(const QString &dataMap)
{
    int n = 1;
    while (QFile::exists(QDir(dataMap).filePath(backupNaam(n))))
        ++n;
    return backupNaam(n);
}

QStringList GevondenBackups(const QString &dataMap)
{
    QStringList gevonden;
    for (int n = 0; n <= 1000; ++n) {
        const QString pad = QDir(dataMap).filePath(backupNaam(n));
        if (QFile::exists(pad))
            gevonden.prepend(pad);
    }
    return gevonden;
}

QString VolgendeRestoreNaam(const QString &dataMap, const QDate &vandaag)
{
    const QString begin = QDir(dataMap).filePath(QStringLiteral("QXData_RESTORED_") + vandaag.toString(QStringLiteral("yyyy_MM_dd")));
    int d = 1;
    while (QFile::exists(begin + QStringLiteral("_%1.fdb").arg(d)))
        ++d;
    return begin + QStringLiteral("_%1.fdb").arg(d);
}

QString ServerBackupNaam(const QDateTime &nu)
{
    return QStringLiteral("BAK_QXDATA_%1_.gbk").arg(nu.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

QString ServerRestoreNaam(const QDateTime &nu)
{
    return QStringLiteral("QXData_RESTORED_%1.fdb").arg(nu.toString(QStringLiteral("yyyy_MM_dd_HHmmss")));
}

QString GbakService(const QString &database)
{
    if (!platform::isServerPath(database))
        return QStringLiteral("localhost:service_mgr"); // the server on this machine
    return database.left(database.indexOf(QLatin1Char(':'))) + QStringLiteral(":service_mgr");
}

QString GbakTekst(const GbakOpdracht &opdracht)
{
    QString opties;
    if (opdracht.restore)
        opties = QStringLiteral(" -r -v -user SYSDBA -password ");
    else
        opties = QStringLiteral(" -b ") + (opdracht.voortgang ? QStringLiteral(" -v ") : QString())
                 + (opdracht.opServer ? QStringLiteral(" -se %1 ").arg(GbakService(opdracht.bron)) : QString()) + QStringLiteral(" -user sysdba -password ");
    return opties + QStringLiteral("*****  ") + opdracht.bron + QLatin1Char(' ') + opdracht.doel;
}

GbakUitkomst VoerGbakUit(const GbakOpdracht &opdracht, const platform::DatabaseLogin &login,
                         const QString &programmaMap)
{
    GbakUitkomst uitkomst;
    uitkomst.doel = volledigPad(opdracht.map, opdracht.doel);
    // A file on the server is out of this machine's sight: gbak's own word
    // judges it, and it is neither shared nor removed from here.
    const bool doelOpServer = platform::isServerPath(uitkomst.doel);
    const bool doelBestondAl = doelOpServer || QFile::exists(uitkomst.doel);
    QString bron = volledigPad(opdracht.map, opdracht.bron);
    QString doel = uitkomst.doel;

    // This workstation's folder (and a local target's folder) is made when
    // first needed: a new workstation on server data has none yet, and gbak
    // is started in it.
    for (const QString &map : {opdracht.map, doelOpServer ? QString() : QFileInfo(uitkomst.doel).absolutePath()}) {
        if (map.isEmpty() || platform::isServerPath(map) || QDir().mkpath(map))
            continue;
        uitkomst.gestart = true; // gbak was found; the folder is the reason
        uitkomst.reden = QStringLiteral("map %1 kan niet worden aangemaakt").arg(QDir::toNativeSeparators(map));
        return uitkomst;
    }

    platform::ProcessRequest verzoek;
    verzoek.program = platform::gbakTool(programmaMap);
    if (opdracht.restore)
        verzoek.arguments << (opdracht.vervangen ? QStringLiteral("-rep") : QStringLiteral("-r")) << QStringLiteral("-v");
    else {
        verzoek.arguments << QStringLiteral("-b");
        if (opdracht.voortgang)
            verzoek.arguments << QStringLiteral("-v");
        if (opdracht.opServer) {
            // The service manager names both files as the server sees them.
            verzoek.arguments << QStringLiteral("-se") << GbakService(opdracht.bron);
            bron = platform::databaseFilePath(bron);
            doel = platform::databaseFilePath(doel);
        }
    }
    verzoek.arguments << bron << doel;
    verzoek.extraEnvironment = platform::loginEnvironment(login);
    verzoek.workingDirectory = opdracht.map;
    verzoek.timeoutMs = kGbakTijd;
    verzoek.umask = 027; // owner and group only, whatever the session's umask
    if (opdracht.uitvoer)
        verzoek.output = [&opdracht](const QByteArray &deel) { opdracht.uitvoer(QString::fromLocal8Bit(deel)); };
    verzoek.cancelled = opdracht.afbreken;

    if (!verzoek.program.isEmpty()) {
        const platform::ProcessResult resultaat = platform::runEngineTool(verzoek);
        uitkomst.gestart = resultaat.started;
        uitkomst.uitvoer = QString::fromLocal8Bit(resultaat.output);
        uitkomst.gelukt = resultaat.ok() && (doelOpServer || QFile::exists(uitkomst.doel));
        if (!uitkomst.gelukt)
            uitkomst.reden = resultaat.timedOut ? QStringLiteral("gbak is afgebroken (gestopt of te lang bezig)")
                                                : GbakReden(uitkomst.uitvoer);
        // A full disk is named as such, with the folder, before gbak's own
        // words (gbak takes a write that fails for the end of a volume).
        const bool schijfVol = uitkomst.uitvoer.contains(QLatin1String("Done with volume"))
            || uitkomst.uitvoer.contains(QLatin1String("No space left on device"))
            || uitkomst.uitvoer.contains(QLatin1String("File too large"));
        if (!uitkomst.gelukt && !doelOpServer && !opdracht.restore && schijfVol)
            uitkomst.reden = platform::SchrijfFoutTekst(uitkomst.doel, ENOSPC) + QLatin1Char('\n') + uitkomst.reden;
    }
    // A backup is readable by the database's group; a restored database as
    // writable for it as the database is, so that it can replace it.
    // A local copy of data on a server stays this user's (the umask above).
    const QString voorbeeld = opdracht.rechtenVan.isEmpty() ? bron : opdracht.rechtenVan;
    if (uitkomst.gelukt && !doelOpServer && !platform::isServerPath(voorbeeld))
        if (const auto fout = platform::DeelMetGroepVan(uitkomst.doel, voorbeeld,
                                                        opdracht.restore ? platform::GroepsToegang::AlsVoorbeeld
                                                                         : platform::GroepsToegang::Lezen))
            Log::warning(LogChannel::General, QStringLiteral("Kan de rechten van %1 niet zetten: %2").arg(uitkomst.doel, *fout));
    // What a failed run left behind is no usable backup or database.
    if (!uitkomst.gelukt && !doelBestondAl && !uitkomst.doel.isEmpty())
        QFile::remove(uitkomst.doel);
    return uitkomst;
}

} // namespace core
