// FTP downloads against a real server on 127.0.0.1: folders and names that
// need encoding, binary content, and every way a download can fail, always
// without a file left behind and without the password in the log.
#include "core/net/ftp.h"

#include "platform/system/logging.h"
#include "tests/support/servers/ftpserver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace core;
using testsupport::FtpServer;

namespace {

// Every byte value, and line ends that a text transfer would change.
QByteArray binaireInhoud()
{
    // Holds both CR LF and a lone LF. With the 256 bytes added below, the content is 17 + 256 =
    // 273 bytes long.
    QByteArray inhoud = "regel 1\r\nregel 2\n";
    // b is an int so that the loop can pass 255 and end; the first round adds a NUL, which must
    // not cut the content short.
    for (int b = 0; b < 256; ++b)
        inhoud.append(char(b));
    return inhoud;
}

// A file that can't be opened reads as empty. The tests compare with content that is not empty, so
// a missing file still fails them.
QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// All tests share one server, while each test gets its own empty local folder. What a test puts on
// the server stays there for the tests after it, so each one places the files it asks for itself.
class FtpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<FtpServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    // Builds a request that the server accepts; a test then changes only the field it is about.
    // The limit of one second keeps the case of the silent server short.
    FtpVerzoek verzoek(const QStringList &mappen, const QString &bestand) const
    {
        FtpVerzoek v;
        v.host = QStringLiteral("127.0.0.1");
        v.poort = server->port();
        v.gebruiker = server->gebruiker();
        v.wachtwoord = server->wachtwoord();
        v.mappen = mappen;
        v.bestand = bestand;
        v.tijdslimiet = std::chrono::seconds(1);
        return v;
    }

    static inline std::unique_ptr<FtpServer> server;
    QTemporaryDir lokaal;
    // Built from lokaal, and members are initialised in the order of declaration, so lokaal must
    // stay above it. This only forms a name; the file is not created.
    const QString doel = lokaal.filePath(QStringLiteral("kopie.bin"));
};

} // namespace

TEST_F(FtpTest, DownloadtHetBestandByteVoorByte)
{
    // mappen and bestand are what the client asks for, opServer is where the server keeps it. An
    // empty folder name is passed over ("" and "vbn" give vbn/QX_VBN.zip), and no folders at all
    // means the top folder.
    const struct {
        QStringList mappen;
        QString bestand;
        QString opServer;
    } gevallen[] = {
        {{QStringLiteral("top"), QStringLiteral("mediadb"), QStringLiteral("Downloads")}, QStringLiteral("QXVersieBeheer.txt"),
         QStringLiteral("top/mediadb/Downloads/QXVersieBeheer.txt")},
        {{QStringLiteral("map met spatie"), QStringLiteral("één%")}, QStringLiteral("bestand #1.zip"),
         QStringLiteral("map met spatie/één%/bestand #1.zip")},
        {{QString(), QStringLiteral("vbn")}, QStringLiteral("QX_VBN.zip"), QStringLiteral("vbn/QX_VBN.zip")},
        {{}, QStringLiteral("los.txt"), QStringLiteral("los.txt")},
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.opServer.toStdString());
        server->zetBestand(geval.opServer, binaireInhoud());
        const FtpResultaat r = DownloadFtpBestand(verzoek(geval.mappen, geval.bestand), doel);
        EXPECT_EQ(r.status, FtpStatus::Gelukt) << r.fout.toStdString();
        EXPECT_EQ(lees(doel), binaireInhoud());
        // A download refuses a target that already exists, so without this the second case would
        // fail.
        QFile::remove(doel);
    }
}

TEST_F(FtpTest, MisluktZonderBestandAchterTeLatenEnZonderWachtwoordInHetLog)
{
    server->zetBestand(QStringLiteral("er/is.txt"), "inhoud");
    testsupport::StilleServer stil;
    const QString foutWachtwoord = QStringLiteral("Verkeerd-5521");
    // The status tells how far the attempt came: GeenVerbinding when the host is unknown or the
    // port refuses, Mislukt once there was a connection, even to a server that says nothing. Names
    // under .invalid are reserved and never resolve.
    const struct {
        const char *naam;
        std::function<void(FtpVerzoek &)> wijzig;
        FtpStatus status;
    } gevallen[] = {
        {"bestand ontbreekt", [](FtpVerzoek &v) { v.bestand = QStringLiteral("niet.txt"); }, FtpStatus::Mislukt},
        {"map ontbreekt", [](FtpVerzoek &v) { v.mappen = {QStringLiteral("nergens")}; }, FtpStatus::Mislukt},
        {"verkeerd wachtwoord", [&](FtpVerzoek &v) { v.wachtwoord = foutWachtwoord; }, FtpStatus::Mislukt},
        {"server zwijgt", [&](FtpVerzoek &v) { v.poort = stil.port(); }, FtpStatus::Mislukt},
        {"niemand luistert", [](FtpVerzoek &v) { v.poort = testsupport::poortZonderServer(); }, FtpStatus::GeenVerbinding},
        {"onbekende host", [](FtpVerzoek &v) { v.host = QStringLiteral("update.invalid"); }, FtpStatus::GeenVerbinding},
    };
    // Created before the loop, so that it gathers the log lines of all the cases for the checks at
    // the end.
    platform::LogRecorder log;
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        FtpVerzoek v = verzoek({QStringLiteral("er")}, QStringLiteral("is.txt"));
        geval.wijzig(v);
        const FtpResultaat r = DownloadFtpBestand(v, doel);
        EXPECT_EQ(r.status, geval.status) << r.fout.toStdString();
        EXPECT_FALSE(r.fout.isEmpty());
        EXPECT_FALSE(QFile::exists(doel));
    }
    const QString alles = log.texts(platform::LogChannel::Ftp).join(QLatin1Char('\n'));
    // The user name has to be there: it shows that the conversation was logged at all. With an
    // empty log the two password checks below would pass without proving anything.
    EXPECT_TRUE(alles.contains(server->gebruiker()));
    EXPECT_FALSE(alles.contains(server->wachtwoord()));
    EXPECT_FALSE(alles.contains(foutWachtwoord));
}

TEST_F(FtpTest, OverschrijftGeenBestaandBestand)
{
    server->zetBestand(QStringLiteral("er/is.txt"), "nieuw");
    QFile bestaand(doel);
    ASSERT_TRUE(bestaand.open(QIODevice::WriteOnly));
    bestaand.write("oud");
    // Closing writes the buffered text to disk, so the download meets a file that really holds
    // "oud".
    bestaand.close();

    const FtpResultaat r = DownloadFtpBestand(verzoek({QStringLiteral("er")}, QStringLiteral("is.txt")), doel);
    EXPECT_EQ(r.status, FtpStatus::Mislukt);
    EXPECT_EQ(lees(doel), QByteArray("oud"));
}

TEST_F(FtpTest, ActieveVerbindingEnVoortgangTotHetLaatsteByte)
{
    // 273 bytes times 300 is 81,900, the number that both the received count and the announced
    // total must reach.
    const QByteArray inhoud = binaireInhoud().repeated(300);
    server->zetBestand(QStringLiteral("vbn/QX_VBN.zip"), inhoud);
    for (const bool actief : {false, true}) {
        SCOPED_TRACE(actief);
        FtpVerzoek v = verzoek({QStringLiteral("vbn")}, QStringLiteral("QX_VBN.zip"));
        v.actief = actief;
        qint64 laatste = 0;
        qint64 totaal = 0;
        // Returning true lets the transfer go on. The received count may repeat but not go back;
        // for the total the highest value is kept, so that a call that reports 0 does not wipe out
        // the real size.
        v.voortgang = [&](qint64 ontvangen, qint64 verwacht) {
            EXPECT_GE(ontvangen, laatste);
            laatste = ontvangen;
            totaal = std::max(totaal, verwacht);
            return true;
        };
        const FtpResultaat r = DownloadFtpBestand(v, doel);
        EXPECT_EQ(r.status, FtpStatus::Gelukt) << r.fout.toStdString();
        EXPECT_EQ(lees(doel), inhoud);
        EXPECT_EQ(laatste, inhoud.size());
        EXPECT_EQ(totaal, inhoud.size());
        QFile::remove(doel);
    }
}

TEST_F(FtpTest, AfbrekenLaatGeenBestandAchter)
{
    server->zetBestand(QStringLiteral("vbn/QX_VBN.zip"), binaireInhoud().repeated(300));
    FtpVerzoek v = verzoek({QStringLiteral("vbn")}, QStringLiteral("QX_VBN.zip"));
    // Agrees only as long as nothing has come in. The first call with received bytes returns
    // false, so the transfer is broken off after it has begun and not before.
    v.voortgang = [](qint64 ontvangen, qint64) { return ontvangen == 0; };
    const FtpResultaat r = DownloadFtpBestand(v, doel);
    EXPECT_EQ(r.status, FtpStatus::Afgebroken);
    EXPECT_FALSE(QFile::exists(doel));
}
