// The update check: the fixed columns of the version file, the decision
// whether a newer version exists, the whole check against a real FTP server
// on 127.0.0.1 (and against servers that are not there), and the window.
#include "core/maintenance/updatecheck.h"

#include "core/settings/datafolders.h"
#include "core/forms/frmupdatecheck.h"
#include "platform/system/logging.h"
#include "tests/support/servers/ftpserver.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace core;
using testsupport::FtpServer;
using testsupport::ScriptedDialogs;

namespace {

// A line whose columns from 41 on hold `vanaf41`.
QString regel(const char *vanaf41)
{
    // Forty filler dots take up columns 1-40, so the argument starts at column 41 counted from
    // one: "2018-04-16 191" then fills columns 41-54.
    return QString(40, QLatin1Char('.')) + QString::fromUtf8(vanaf41);
}

// The program's own version for the checks below: release date 16 April 2018, build 191. The table
// rows are chosen around these two values.
const TFileVersie eigenVersie{2018, 4, 16, 191};

} // namespace

TEST(LeesVersieBestand, VasteKolommen)
{
    const struct {
        QStringList regels;
        QString versie;
        QDate release;
        int build;
        QDate mail;
    } gevallen[] = {
        {{regel("2018-04-16 191"), regel("2018-05-03")}, QStringLiteral("2018-04-16 191"), {2018, 4, 16}, 191, {2018, 5, 3}},
        // The version text is 41-60, trimmed; the rest of a line means nothing.
        {{regel("2019.01.07 205 Pro      en verder"), regel("2019/01/09 mail"), regel("rest")},
         QStringLiteral("2019.01.07 205 Pro"), {2019, 1, 7}, 205, {2019, 1, 9}},
        // A build of fewer digits, blanks around it.
        {{regel("2018-12-31  9 "), regel("2019-01-02")}, QStringLiteral("2018-12-31  9"), {2018, 12, 31}, 9, {2019, 1, 2}},
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.regels.first().toStdString());
        const VersieBestand b = LeesVersieBestand(geval.regels);
        EXPECT_EQ(b.versie, geval.versie);
        EXPECT_EQ(b.releaseDatum, geval.release);
        EXPECT_EQ(b.build, geval.build);
        EXPECT_EQ(b.mailDatum, geval.mail);
    }
}

TEST(LeesVersieBestand, GeenGetalOfGeenDatumIsEenFout)
{
    // The first row is an empty list, so the number of lines has to be checked before a line is
    // read. Each later row spoils one thing in an otherwise valid pair, which ties the exception
    // to that one thing.
    const QStringList gevallen[] = {
        {},
        {regel("2018-04-16 191")},                          // no second line
        {regel("2018-04-16 191"), regel("2018-05")},        // second line too short
        {regel("2018-04-16"), regel("2018-05-03")},         // no build
        {regel("2018-04-16 19x"), regel("2018-05-03")},
        {regel("2018-13-16 191"), regel("2018-05-03")},     // month 13
        {regel("2018-04-16 191"), regel("2018-02-30")},     // 30 February
        {regel("20a8-04-16 191"), regel("2018-05-03")},
        {QStringLiteral("2018-04-16 191"), regel("2018-05-03")}, // columns 1-14 instead of 41-54
    };
    for (const QStringList &regels : gevallen) {
        SCOPED_TRACE(regels.join(QLatin1Char('|')).toStdString());
        EXPECT_THROW(LeesVersieBestand(regels), UpdateCheckFout);
    }
}

TEST(IsNieuwereVersie, DatumOfBuild)
{
    // A later date or a higher build is enough by itself; the two are not compared as one ordered
    // pair. That is why 15 April with build 192 counts as newer than 16 April with build 191,
    // although its date is earlier.
    const struct {
        QDate release;
        int build;
        bool nieuwer;
    } gevallen[] = {
        {{2018, 4, 16}, 191, false}, // the same version
        {{2018, 4, 16}, 192, true},  // a later build
        {{2018, 5, 1}, 191, true},   // a later release date
        {{2018, 4, 17}, 100, true},  // later date, lower build
        {{2018, 4, 15}, 192, true},  // earlier date, later build
        {{2018, 4, 1}, 190, false},  // older in both
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.release.toString(Qt::ISODate).toStdString() + " build " + std::to_string(geval.build));
        // The version text stays empty and the mail date is the same in each row, so the answer
        // can come from the release date and the build alone.
        EXPECT_EQ(IsNieuwereVersie({QString(), geval.release, geval.build, {2018, 5, 3}}, eigenVersie), geval.nieuwer);
    }
}

TEST(IsNieuwereVersie, EigenVersieZonderDatumIsEenFout)
{
    // A default TFileVersie and 30 February both give no valid date. The comparison must then
    // throw, because a plain false would look like "no newer version".
    EXPECT_THROW(IsNieuwereVersie({QString(), {2018, 4, 16}, 191, {2018, 5, 3}}, TFileVersie{}), UpdateCheckFout);
    EXPECT_THROW(IsNieuwereVersie({QString(), {2018, 4, 16}, 191, {2018, 5, 3}}, TFileVersie{2018, 2, 30, 1}),
                 UpdateCheckFout);
}

namespace {

// The first folder equals the Map setting that stel writes for a working server; the check itself
// has to add the rest of the path. The blank in the folder name is covered along the way.
const QString kVersiePad = QStringLiteral("top map/mediadb/Downloads/QXVersieBeheer.txt");

// Echt and Leeg use the same running FTP server and differ in the folder they point to.
// NiemandLuistert is a port without a server, and Stil is the port of the fixture's StilleServer.
enum class Server { Echt, Leeg, NiemandLuistert, Stil };

// The fixture is itself the Updatevenster that is handed to the check, so a found version calls
// ToonNieuweVersie here and no real window opens.
class UpdateCheckTest : public ::testing::Test, public Updatevenster {
protected:
    // One FTP server serves the whole suite and outlives the separate tests, so each test puts its
    // own version file on it before checking.
    static void SetUpTestSuite() { ftp = std::make_unique<FtpServer>(); }
    static void TearDownTestSuite() { ftp.reset(); }

    void SetUp() override
    {
        // ProgrammaMap is a global, so the old value is kept for TearDown. The new value must be
        // in place before stel runs, since stel writes its settings file into that folder.
        vorigeProgrammaMap = ProgrammaMap;
        // The closing slash is needed: file names are pasted straight onto ProgrammaMap, as in
        // lokaleKopie.
        ProgrammaMap = programma.path() + QLatin1Char('/');
        // Server 1 works and server 2 has no listener, so a check that turned to the wrong server
        // would show up in the outcome.
        stel(1, Server::Echt);
        stel(2, Server::NiemandLuistert);
    }
    void TearDown() override { ProgrammaMap = vorigeProgrammaMap; }

    // Describes update server 1 (primary) or 2 (alternate) in the program
    // folder's default settings.
    void stel(int nummer, Server server)
    {
        // The object is local, so QSettings can write its values out at the end of this function,
        // before a check reads the file.
        QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
        // This is a key prefix and not a complete group: "Update/Primair" plus "Host" becomes the
        // key PrimairHost in section Update.
        const QString groep = nummer == 1 ? QStringLiteral("Update/Primair") : QStringLiteral("Update/Alternatief");
        const int poort = server == Server::Stil              ? stil.port()
                          : server == Server::NiemandLuistert ? testsupport::poortZonderServer()
                                                              : ftp->port();
        ini.setValue(groep + QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini.setValue(groep + QStringLiteral("Poort"), poort);
        ini.setValue(groep + QStringLiteral("Gebruiker"), ftp->gebruiker());
        ini.setValue(groep + QStringLiteral("Wachtwoord"), ftp->wachtwoord());
        // The empty folder holds another file, not the version file.
        ini.setValue(groep + QStringLiteral("Map"), server == Server::Leeg ? QStringLiteral("leeg") : QStringLiteral("top map"));
    }

    // Runs the check into `resultaat`; the window's dates land in `getoond`.
    void controleer(int checkVersie, std::chrono::seconds tijdslimiet = std::chrono::seconds(5))
    {
        // The fixture goes in as the window. The test's own version is always the fixed
        // eigenVersie, so the version file decides whether something is newer.
        ControleerOpUpdate(resultaat, {checkVersie, eigenVersie, tijdslimiet}, *this, dialogs);
    }
    void ToonNieuweVersie(const QDate &mailDatum) override { getoond.append(mailDatum); }

    // Only the first line gets a line end; the second line closes the file without one. The line
    // end is a parameter so that a bare newline can be tested besides the default CRLF.
    void zetVersiebestand(const char *regel1, const char *regel2, const char *regeleinde = "\r\n")
    {
        ftp->zetBestand(kVersiePad, (regel(regel1) + QString::fromLatin1(regeleinde) + regel(regel2)).toUtf8());
    }

    QString lokaleKopie() const { return ProgrammaMap + QStringLiteral("QXversie.txt"); }

    static inline std::unique_ptr<FtpServer> ftp;
    QTemporaryDir programma;
    QString vorigeProgrammaMap;
    testsupport::StilleServer stil;
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    QList<QDate> getoond;
    // What an earlier check left.
    UpdateResultaat resultaat{QStringLiteral("2017-01-01 100"), QDate(2017, 1, 3)};
};

} // namespace

TEST_F(UpdateCheckTest, ToontHetVensterAlleenBijEenNieuwereVersie)
{
    const struct {
        const char *regel1;
        bool venster;
    } gevallen[] = {
        {"2018-04-16 191", false},
        {"2018-04-16 192", true},
        {"2018-05-01 191", true},
        {"2018-03-01 190", false},
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.regel1);
        // The rows share one fixture, so a date from the previous row would otherwise count for
        // this one.
        getoond.clear();
        zetVersiebestand(geval.regel1, "2018-05-03");
        controleer(1);
        // The version text and mail date are stored even when no window follows, as for build 190
        // of 1 March.
        EXPECT_EQ(resultaat.LaatsteVersie, QString::fromUtf8(geval.regel1));
        EXPECT_EQ(resultaat.LaatsteVersieDatum, QDate(2018, 5, 3));
        EXPECT_EQ(getoond, geval.venster ? QList<QDate>{QDate(2018, 5, 3)} : QList<QDate>{});
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_FALSE(QFile::exists(lokaleKopie()));
    }
}

TEST_F(UpdateCheckTest, KiestDeServerMetCheckVersie)
{
    zetVersiebestand("2018-04-16 192", "2018-05-03", "\n");
    // The roles of SetUp are swapped. If choice 2 still went to server 1, the connection message
    // would appear and the version would stay undetermined.
    stel(1, Server::NiemandLuistert);
    stel(2, Server::Echt);
    controleer(2);
    EXPECT_EQ(resultaat.LaatsteVersie, QStringLiteral("2018-04-16 192"));
    EXPECT_EQ(getoond.size(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(UpdateCheckTest, ZonderVersiebestand)
{
    // Another file in the same subfolders makes those folders exist, so what is missing is the
    // version file and not its folder.
    ftp->zetBestand(QStringLiteral("leeg/mediadb/Downloads/iets anders.txt"), "x");
    zetVersiebestand("2018-04-16 192", "2018-05-03");
    const QString geenVerbinding = QStringLiteral(
        "Kan geen verbinding maken met de Tulvermark Server. Controleer uw internetverbinding en/of probeer het later nog eens");
    // A refused connection gives a message and a normal return, while a missing file or a silent
    // server throws without a message. For choices 0 and 3 nobody listens either, so the absence
    // of that message shows that no connection was tried.
    const struct {
        const char *naam;
        int checkVersie;
        Server server;
        bool fout;
        QStringList meldingen;
    } gevallen[] = {
        {"check uit", 0, Server::NiemandLuistert, false, {}},
        {"onbekende keuze", 3, Server::NiemandLuistert, false, {}},
        {"bestand ontbreekt", 1, Server::Leeg, true, {}},
        {"niemand luistert", 1, Server::NiemandLuistert, false, {geenVerbinding}},
        {"server zwijgt", 1, Server::Stil, true, {}},
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // Both servers get the same state, so the row does not depend on which one is chosen.
        stel(1, geval.server);
        stel(2, geval.server);
        dialogs.clear();
        // Put back for each row, so that "onbepaald" below must come from this check, also when
        // checking is switched off.
        resultaat.LaatsteVersie = QStringLiteral("2017-01-01 100");
        const auto check = [&] { controleer(geval.checkVersie, std::chrono::seconds(1)); };
        if (geval.fout)
            EXPECT_THROW(check(), UpdateCheckFout);
        else
            EXPECT_NO_THROW(check());
        EXPECT_EQ(resultaat.LaatsteVersie, QStringLiteral("onbepaald"));
        EXPECT_FALSE(resultaat.LaatsteVersieDatum.isValid());
        EXPECT_EQ(dialogs.texts(), geval.meldingen);
        EXPECT_TRUE(getoond.isEmpty());
        EXPECT_FALSE(QFile::exists(lokaleKopie()));
    }
}

TEST_F(UpdateCheckTest, EenOngeldigeDatumNaDeVersietekst)
{
    // The version text is kept before the mail date is read, so the text is new while the date
    // stays invalid. Build 192 would be newer, but the exception comes before the window.
    zetVersiebestand("2018-04-16 192", "2018-02-30");
    EXPECT_THROW(controleer(1), UpdateCheckFout);
    EXPECT_EQ(resultaat.LaatsteVersie, QStringLiteral("2018-04-16 192"));
    EXPECT_FALSE(resultaat.LaatsteVersieDatum.isValid());
    EXPECT_TRUE(getoond.isEmpty());
    EXPECT_FALSE(QFile::exists(lokaleKopie()));
}

TEST_F(UpdateCheckTest, EenOudeLokaleKopie)
{
    zetVersiebestand("2018-04-16 192", "2018-05-03");
    QFile oud(lokaleKopie());
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write("oud");
    oud.close();
    controleer(1);
    EXPECT_EQ(resultaat.LaatsteVersie, QStringLiteral("2018-04-16 192"));
    EXPECT_FALSE(QFile::exists(lokaleKopie()));

    // A copy that cannot be deleted ends the check without a word.
    QFile::remove(lokaleKopie());
    // A folder with something in it takes the place of the copy, and deleting it as a file fails.
    ASSERT_TRUE(QDir(ProgrammaMap).mkpath(QStringLiteral("QXversie.txt/vast")));
    getoond.clear();
    controleer(1);
    EXPECT_EQ(resultaat.LaatsteVersie, QStringLiteral("onbepaald"));
    EXPECT_TRUE(getoond.isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(UpdateCheckTest, HetWachtwoordKomtNietInHetLog)
{
    zetVersiebestand("2018-04-16 192", "2018-05-03");
    // The recorder has to exist before the first check, or that check's lines would be missed.
    platform::LogRecorder log;
    controleer(1);
    // The second check fails on purpose, so the lines logged on the error path are searched too.
    stel(1, Server::Leeg);
    EXPECT_THROW(controleer(1), UpdateCheckFout);
    const QString alles = log.texts().join(QLatin1Char('\n'));
    // Finding the file name proves that the log was really recorded; without it the missing
    // password would prove nothing.
    EXPECT_TRUE(alles.contains(QStringLiteral("QXVersieBeheer.txt")));
    EXPECT_FALSE(alles.contains(ftp->wachtwoord()));
}

TEST(TfrmUpdateCheck, ToontDeMaildatum)
{
    const TfrmUpdateCheck venster(QDate(2018, 5, 3));
    EXPECT_EQ(venster.windowTitle(), QStringLiteral("Tulvermark Update Check"));
    const auto *datum = venster.findChild<QLabel *>(QStringLiteral("lblDatum"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->text(), QStringLiteral("3 mei 2018"));
    EXPECT_TRUE(datum->font().bold());
    EXPECT_TRUE(datum->font().underline());
    QStringList teksten;
    // The list comparison needs a whole label text to match, but it does not matter which label
    // holds which sentence.
    for (const QLabel *label : venster.findChildren<QLabel *>())
        teksten << label->text();
    for (const char *tekst : {"Er is een nieuwe versie beschikbaar.", "Wij raden aan om altijd met de laatste versie te werken",
                              "Zie onze mail van", "voor instructie"})
        EXPECT_TRUE(teksten.contains(QString::fromUtf8(tekst))) << tekst;
}
