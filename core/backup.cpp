/*
 * Picks file names for backups and restored databases in the data folder and runs Firebird's gbak
 * to make them. The name functions only probe which numbered files exist; they create nothing. A
 * GbakOpdracht then describes one run: GbakTekst turns it into a readable command line with a
 * masked password, and VoerGbakUit builds the real arguments separately and runs them. An option
 * changed in one of these two has to be changed in the other to keep the text true.
 */
#include "core/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

QString backupNaam(int n)
{
    return QStringLiteral("BAK_QXDATA_%1_.gbk").arg(n);
}

QString volledigPad(const QString &map, const QString &naam)
{
    // An empty name must stay empty: joined to the folder it would become the folder's own path,
    // and VoerGbakUit tests for an empty target before it removes anything.
    if (naam.isEmpty() || QFileInfo(naam).isAbsolute() || map.isEmpty())
        return naam;
    return QDir(map).filePath(naam);
}

} // namespace

// Takes the lowest free number, so gaps are filled: with 1 and 3 present the result is number 2.
// Returns the bare name, without the folder.
QString VolgendeBackupNaam(const QString &dataMap)
{
    int n = 1;
    while (QFile::exists(QDir(dataMap).filePath(backupNaam(n))))
        ++n;
    return backupNaam(n);
}

// Tries every number instead of stopping at the first gap, and prepends, so files 1, 2 and 5 come
// back as 5, 2, 1. That is the order of the numbers, not of age, since a gap can be filled later.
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

// Returns the full path without creating the file; the counter starts at 1 again for each date, as
// in QXData_RESTORED_2024_03_05_1.fdb and then _2.
QString VolgendeRestoreNaam(const QString &dataMap, const QDate &vandaag)
{
    const QString begin = QDir(dataMap).filePath(QStringLiteral("QXData_RESTORED_") + vandaag.toString(QStringLiteral("yyyy_MM_dd")));
    int d = 1;
    while (QFile::exists(begin + QStringLiteral("_%1.fdb").arg(d)))
        ++d;
    return begin + QStringLiteral("_%1.fdb").arg(d);
}

QString GbakTekst(const GbakOpdracht &opdracht)
{
    QString opties;
    // A restore always reports progress and ignores voortgang and opServer, just as VoerGbakUit
    // does.
    if (opdracht.restore)
        opties = QStringLiteral(" -r -v -user SYSDBA -password ");
    else
        opties = QStringLiteral(" -b ") + (opdracht.voortgang ? QStringLiteral(" -v ") : QString())
                 + (opdracht.opServer ? QStringLiteral(" -se ") : QString()) + QStringLiteral(" -user sysdba -password ");
    return opties + QStringLiteral("*****  ") + opdracht.bron + QLatin1Char(' ') + opdracht.doel;
}

GbakUitkomst VoerGbakUit(const GbakOpdracht &opdracht, const platform::DatabaseLogin &login,
                         const QString &programmaMap)
{
    GbakUitkomst uitkomst;
    uitkomst.doel = volledigPad(opdracht.map, opdracht.doel);
    // Must be read before the run: afterwards it can't be told whether the target was there
    // already, and the cleanup below may only remove a file that this run made.
    const bool doelBestondAl = QFile::exists(uitkomst.doel);

    platform::ProcessRequest verzoek;
    verzoek.program = platform::gbakTool(programmaMap);
    if (opdracht.restore)
        verzoek.arguments << QStringLiteral("-r") << QStringLiteral("-v");
    else {
        verzoek.arguments << QStringLiteral("-b");
        if (opdracht.voortgang)
            verzoek.arguments << QStringLiteral("-v");
        if (opdracht.opServer)
            verzoek.arguments << QStringLiteral("-se");
    }
    // gbak expects the source before the target, for a backup and a restore alike.
    verzoek.arguments << volledigPad(opdracht.map, opdracht.bron) << uitkomst.doel;
    // The login travels in the environment, so the arguments hold no user or password, unlike the
    // text from GbakTekst.
    verzoek.extraEnvironment = platform::loginEnvironment(login);
    verzoek.workingDirectory = opdracht.map;
    // A large database takes its time; the wait has no limit of its own.
    verzoek.timeoutMs = -1;

    // Without a gbak program nothing is run, and the outcome keeps its initial values.
    if (!verzoek.program.isEmpty()) {
        const platform::ProcessResult resultaat = platform::runProcess(verzoek);
        uitkomst.gestart = resultaat.started;
        uitkomst.uitvoer = QString::fromLocal8Bit(resultaat.output);
        // A good exit alone isn't enough; the target file must exist as well.
        uitkomst.gelukt = resultaat.ok() && QFile::exists(uitkomst.doel);
    }
    // What a failed run left behind is no usable backup or database.
    if (!uitkomst.gelukt && !doelBestondAl && !uitkomst.doel.isEmpty())
        QFile::remove(uitkomst.doel);
    return uitkomst;
}

} // namespace core
