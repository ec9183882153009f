// The session ends (SIGTERM at log-out, SIGINT from a terminal, SIGHUP when
// the terminal closes) while a large file is read: the read stops at once,
// keeps nothing of the file, leaves the file where it was and no copy of it
// in the archive, and the program ends by itself with exit code 0 well
// within its watchdog's time. The reader runs in a child
// process with the program's own stop-signal handling, from its event loop.
#include "bench/uitslag.h"
#include "messaging/reading/edilezer.h"
#include "platform/actions/dialogs.h"
#include "platform/system/stopsignalen.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/kindproces.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace messaging;

namespace {

const char *const kBestandOmgeving = "TULVERMARK_KIND_LEESBESTAND";

// The hidden copies that a read makes in the archive before its store commits.
QStringList deelKopieen(const QString &map)
{
    QStringList kopieen;
    for (QDirIterator i(map, {QStringLiteral(".*.deel")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();)
        kopieen << i.next();
    return kopieen;
}

QByteArray leesBestand(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The child of the test below: reads the file it is given as the program
// does, telling each step of its progress, until the session stops it.
TEST(LeesStopKind, ReadsALargeFile)
{
    const QString bestand = qEnvironmentVariable(kBestandOmgeving);
    if (bestand.isEmpty())
        GTEST_SKIP() << "alleen als kindproces van de stoptest";
    platform::vangStopSignalenOp();
    Berichten b;
    std::printf("ARCHIEF %s\n", qPrintable(b.in()));
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    lezer.VoortgangInBestand = [](const QString &actie) {
        std::printf("VOORTGANG %s\n", qPrintable(actie));
        std::fflush(stdout);
    };
    lezer.Fout = [](const QString &regel) {
        std::printf("FOUT %s\n", qPrintable(regel));
        std::fflush(stdout);
    };
    // Read from the event loop, as the program reads, which the signal ends afterwards.
    bool gelezen = false;
    QTimer::singleShot(0, [&] {
        core::TBestandsType soort;
        QString referentie;
        gelezen = lezer.LeesBestand(bestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie);
    });
    QObject ontvanger;
    platform::stopBijSignaal(&ontvanger);
    const int einde = QCoreApplication::exec();
    // What the read left, told before the child's folders go with it.
    int rijen = 0;
    for (const char *tabel : {"PTYVWD", "PTYVWD_LIN", "PTYVWD_KENMERKEN"})
        rijen += b.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabel)));
    std::printf("GELEZEN %d\nRIJEN %d\nKOPIEEN %d\nEINDE %d\n", int(gelezen), rijen, int(deelKopieen(b.in()).size()), einde);
    std::fflush(stdout);
}

TEST(LeesStop, ASignalWhileAFileIsStoredStopsTheReadAndKeepsNothing)
{
    // Log-out, Ctrl+C in a terminal, a closed terminal.
    for (const int signaal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signaal));
        QTemporaryDir post;
        const QString bestand = post.filePath(QStringLiteral("groot.edi"));
        const QByteArray inhoud = uitslag(8000);
        {
            QFile f(bestand);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        QProcessEnvironment omgeving;
        omgeving.insert(QString::fromLatin1(kBestandOmgeving), bestand);
        testsupport::Kindproces kind(QStringLiteral("LeesStopKind.*"), omgeving);
        static const QRegularExpression archiefRegel(QStringLiteral("^ARCHIEF (.+)$"), QRegularExpression::MultilineOption);
        const auto archief = [&] { return archiefRegel.match(kind.uitvoer()).captured(1).trimmed(); };
        // Stopped while the lots are written: the copy for the archive exists then.
        ASSERT_TRUE(kind.doodZodra(
            [&] { return kind.uitvoer().contains(QStringLiteral(": opslaan ")) && !deelKopieen(archief()).isEmpty(); }, 120000,
            signaal))
            << kind.uitvoer().toStdString();
        const QString uitvoer = kind.uitvoer();
        EXPECT_EQ(kind.eindcode(), 0) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("FOUT %1 : Inlezen gestopt, er is niets opgeslagen. Het bestand blijft staan.").arg(bestand)))
            << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("GELEZEN 0\nRIJEN 0\nKOPIEEN 0\nEINDE 0\n"))) << uitvoer.toStdString();
        EXPECT_EQ(leesBestand(bestand), inhoud);
    }
}
