// The program, started as a child process on a copy of itself with an
// engine lock folder of its own, stops when it gets SIGTERM while a start-up
// dialog waits for the user: with exit code 0 and without going on into the
// main window, and without leaving the engine's lock held for the next
// program; at the main window it closes the normal way, on SIGHUP as well.
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testvbn.h"

#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <csignal>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

namespace {

void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write(inhoud);
}

QByteArray inhoud(const QString &pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

// A copy of the built program in a folder of its own, with the data folders
// in "Tulvermark_DB.ini", a home folder and a lock folder of its own.
struct ProgrammaKopie {
    QTemporaryDir programma;
    QTemporaryDir thuis;
    QTemporaryDir lock;
    QProcess proces;

    ProgrammaKopie(const QString &dataMap, const QString &vbnMap)
    {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        for (const char *bestand : {"tulvermark", "Standaardinstellingen.ini"})
            EXPECT_TRUE(QFile::copy(bin + QLatin1String(bestand), programma.filePath(QLatin1String(bestand))));
        schrijf(programma.filePath(QStringLiteral("Tulvermark_DB.ini")), (dataMap + QLatin1Char('\n') + vbnMap + QLatin1Char('\n')).toUtf8());
        EXPECT_EQ(platform::prepareLockFolder(lock.path()), std::nullopt);
    }

    QString log() const
    {
        return programma.filePath(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }

    // Starts the program and waits until its log has `regel`; false when it ended before.
    bool startTot(const QByteArray &regel)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), thuis.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lock.path());
        for (const char *weg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FIREBIRD"})
            env.remove(QString::fromLatin1(weg));
        proces.setProcessEnvironment(env);
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.start(programma.filePath(QStringLiteral("tulvermark")), {});
        if (!proces.waitForStarted())
            return false;
        while (!inhoud(log()).contains(regel) && proces.state() == QProcess::Running)
            proces.waitForFinished(100);
        return proces.state() == QProcess::Running;
    }

    // The signal, then the program must end; the limit only catches a hang.
    void stop(int signaal = SIGTERM)
    {
        ::kill(pid_t(proces.processId()), signaal);
        ASSERT_TRUE(proces.waitForFinished(60000)) << "het programma hangt na " << strsignal(signaal);
        const QString uitvoer = QString::fromUtf8(proces.readAll());
        EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit) << uitvoer.toStdString();
        EXPECT_EQ(proces.exitCode(), 0) << uitvoer.toStdString();
    }
};

} // namespace

// A signal at the first start-up warning about the message folders: the
// program ends with exit code 0 (the watchdog's is 3), not in the main window.
TEST(StopSignaal, SigtermDuringAStartUpDialogEndsTheProgramInAnOrderlyWay)
{
    struct Geval {
        const char *naam;
        bool mapNietTeMaken; // else both folder settings stay empty, as in a fresh database
    };
    const Geval gevallen[] = {{"map niet te maken", true}, {"beide mappen leeg", false}};
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir thuis;
        testsupport::TestDatabase database;
        testsupport::TestVbnDatabase vbn;
        if (g.mapNietTeMaken) {
            schrijf(thuis.filePath(QStringLiteral("bestand")), "geen map");
            QSqlQuery zet(database.connection());
            zet.prepare(QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"));
            zet.addBindValue(thuis.filePath(QStringLiteral("bestand/DIR1")));
            zet.addBindValue(thuis.filePath(QStringLiteral("bestand/DIR3")));
            ASSERT_TRUE(zet.exec());
        }
        database.connection().close();
        vbn.connection().close();
        ProgrammaKopie tulvermark(database.folder(), vbn.folder());
        // The settings row is open, so the first folder warning is on its way or shown.
        ASSERT_TRUE(tulvermark.startTot("cdsAlginst opened")) << tulvermark.proces.readAll().toStdString();
        tulvermark.stop();
        const QString gelogd = QString::fromUtf8(inhoud(tulvermark.log()));
        EXPECT_FALSE(gelogd.contains(QStringLiteral("invalid database handle"), Qt::CaseInsensitive)) << gelogd.toStdString();
        EXPECT_FALSE(gelogd.contains(QStringLiteral("Fout bij openen"))) << gelogd.toStdString();
        EXPECT_FALSE(gelogd.contains(QStringLiteral("Hoofdvenster getoond"))) << gelogd.toStdString();
    }
}

TEST(StopSignaal, SigtermAtTheDamagedDatabaseDialogEndsTheProgramAndLeavesTheEngineFree)
{
    struct Geval {
        const char *naam;
        std::function<void(const QString &pad)> maak; // the main database file
    };
    const Geval gevallen[] = {
        {"ontbreekt", [](const QString &) {}},
        {"afgekapt",
         [](const QString &pad) {
             testsupport::TestDatabase bron;
             bron.connection().close();
             QFile::copy(bron.path(), pad);
             QFile(pad).resize(QFile(pad).size() / 2 + 1000);
         }},
        {"pagina's onleesbaar",
         [](const QString &pad) {
             // Header and page inventory whole, the engine attaches and then fails.
             testsupport::TestDatabase bron;
             bron.connection().close();
             QByteArray bytes = inhoud(bron.path());
             const int pagina = 16384;
             for (qsizetype i = 2 * pagina; i < bytes.size(); ++i)
                 bytes[i] = char(0xA5);
             schrijf(pad, bytes);
         }},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir data;
        testsupport::TestVbnDatabase vbn;
        vbn.connection().close();
        const QString pad = data.filePath(QStringLiteral("QXData.fdb"));
        g.maak(pad);
        ProgrammaKopie tulvermark(data.path(), vbn.folder());
        ASSERT_TRUE(tulvermark.startTot("Database niet te openen")) << tulvermark.proces.readAll().toStdString();
        tulvermark.stop();

        // The next program on the machine opens a database at once.
        const std::optional<QString> reden = platform::waitForEngine(60000, tulvermark.lock.path());
        EXPECT_FALSE(reden) << reden->toStdString();
        QTemporaryFile script;
        ASSERT_TRUE(script.open());
        script.write("select count(*) from rdb$relations;\n");
        script.flush();
        platform::ProcessRequest isql;
        isql.program = platform::isqlTool();
        isql.arguments = {QStringLiteral("-q"), QStringLiteral("-i"), script.fileName(), vbn.path()};
        isql.extraEnvironment.insert(QStringLiteral("FIREBIRD_LOCK"), tulvermark.lock.path());
        isql.extraEnvironment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        isql.timeoutMs = 60000;
        const platform::ProcessResult open = platform::runProcess(isql);
        EXPECT_TRUE(open.ok()) << open.output.toStdString();
    }
}

// SIGTERM (log-out) or SIGHUP (a closed terminal or session) at the main
// window with nothing open: it closes the normal way, without "Tulvermark
// Afsluiten?", well within the watchdog's time, and the closing work (the
// window's settings) is done.
TEST(StopSignaal, SigtermOrSighupAtTheIdleMainWindowClosesItTheNormalWayWithItsClosingWorkDone)
{
    for (const int signaal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signaal));
        QTemporaryDir mappen;
        testsupport::TestDatabase database;
        testsupport::TestVbnDatabase vbn;
        {
            // The message folders exist: no start-up warning waits for an answer.
            QSqlQuery zet(database.connection());
            zet.prepare(QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"));
            zet.addBindValue(mappen.filePath(QStringLiteral("DIR1")));
            zet.addBindValue(mappen.filePath(QStringLiteral("DIR3")));
            ASSERT_TRUE(zet.exec());
        }
        database.connection().close();
        vbn.connection().close();
        ProgrammaKopie tulvermark(database.folder(), vbn.folder());
        ASSERT_TRUE(tulvermark.startTot("Hoofdvenster getoond")) << tulvermark.proces.readAll().toStdString();
        const QString instellingen = tulvermark.thuis.filePath(QStringLiteral(".config/Tulvermark/Tulvermark.ini"));
        ASSERT_FALSE(inhoud(instellingen).contains("geometry"));
        // Exit code 0: closed by itself, not by the watchdog (which exits with 3).
        tulvermark.stop(signaal);
        EXPECT_TRUE(inhoud(instellingen).contains("geometry")) << inhoud(instellingen).toStdString();
    }
}
