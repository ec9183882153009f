// The program, started as a child process on a copy of itself, stops in an
// orderly way when it gets SIGTERM while a start-up dialog waits for the user
// after the main database is open: no crash, no dead connection.
#include "tests/support/testdatabase.h"
#include "tests/support/testvbn.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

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

} // namespace

TEST(StopSignaal, SigtermDuringAStartUpDialogEndsTheProgramInAnOrderlyWay)
{
    QTemporaryDir programma;
    QTemporaryDir thuis;
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString programmaMap = programma.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("tulvermark"), programmaMap + QStringLiteral("tulvermark")));
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("Standaardinstellingen.ini"), programmaMap + QStringLiteral("Standaardinstellingen.ini")));

    testsupport::TestDatabase database;
    testsupport::TestVbnDatabase vbn;
    {
        // A message folder that cannot be made: a warning once the settings row is read.
        schrijf(thuis.filePath(QStringLiteral("bestand")), "geen map");
        QSqlQuery zet(database.connection());
        zet.prepare(QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"));
        zet.addBindValue(thuis.filePath(QStringLiteral("bestand/DIR1")));
        zet.addBindValue(thuis.filePath(QStringLiteral("bestand/DIR3")));
        ASSERT_TRUE(zet.exec());
        database.connection().close();
        vbn.connection().close();
    }
    schrijf(programmaMap + QStringLiteral("Tulvermark_DB.ini"), (database.folder() + QLatin1Char('\n') + vbn.folder() + QLatin1Char('\n')).toUtf8());

    QProcess tulvermark;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), thuis.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *weg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FIREBIRD", "FIREBIRD_LOCK"})
        env.remove(QString::fromLatin1(weg));
    tulvermark.setProcessEnvironment(env);
    tulvermark.setProcessChannelMode(QProcess::MergedChannels);
    tulvermark.start(programmaMap + QStringLiteral("tulvermark"), {});
    ASSERT_TRUE(tulvermark.waitForStarted());

    // The settings row is open, so the folder warning is on its way or shown.
    const QString log = programmaMap + QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    while (!inhoud(log).contains("cdsAlginst opened") && tulvermark.state() == QProcess::Running)
        tulvermark.waitForFinished(100);
    ASSERT_EQ(tulvermark.state(), QProcess::Running) << tulvermark.readAll().toStdString();

    ::kill(pid_t(tulvermark.processId()), SIGTERM);
    ASSERT_TRUE(tulvermark.waitForFinished(60000));
    const QString uitvoer = QString::fromUtf8(tulvermark.readAll());
    EXPECT_EQ(tulvermark.exitStatus(), QProcess::NormalExit) << uitvoer.toStdString();
    EXPECT_EQ(tulvermark.exitCode(), 0) << uitvoer.toStdString();
    const QString gelogd = QString::fromUtf8(inhoud(log));
    EXPECT_FALSE(gelogd.contains(QStringLiteral("invalid database handle"), Qt::CaseInsensitive)) << gelogd.toStdString();
    EXPECT_FALSE(gelogd.contains(QStringLiteral("Fout bij openen"))) << gelogd.toStdString();
}
