// The schema upgrade end to end with the real isql-fb: which scripts run, the
// scripts left as shipped, a failing script that leaves nothing behind, the version gate
// of the central data module (also on a Firebird server, where the password
// must reach isql-fb through its environment), the manual version update and
// the desktop launcher that the marker file asks for.
#include "tests/core/maintenance/upgradeomgeving.h"

#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/forms/frmupgrade.h"
#include "tests/support/windows/upgradezonderpauzes.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/registrystate.h"
#include "platform/actions/dialogs.h"
#include "tests/support/servers/firebirdserver.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace core;
using namespace upgradetest;
using testsupport::ScriptedDialogs;

namespace {

// The upgrade window the program hands the data module.
UpgradeInVenster upgradevenster{platform::installedDialogs(), testsupport::kUpgradeZonderPauzes};

// Gives an environment variable another value for as long as the object lives. The old state is
// read in the initialiser list, before the constructor body overwrites it.
class Omgevingsvariabele {
public:
    Omgevingsvariabele(const char *naam, const QByteArray &waarde)
        : m_naam(naam)
        , m_had(qEnvironmentVariableIsSet(naam))
        , m_oud(qgetenv(naam))
    {
        qputenv(naam, waarde);
    }
    ~Omgevingsvariabele()
    {
        // A variable that was not set is removed again instead of being left empty, because the
        // two can mean different things to a program that reads them.
        if (m_had)
            qputenv(m_naam, m_oud);
        else
            qunsetenv(m_naam);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char *m_naam;
    bool m_had;
    QByteArray m_oud;
};

// Does the same for the application version, which is global to the process. The last part of that
// version is the build: "2026.12.14.203" gives 203.
class ProgrammaVersie {
public:
    explicit ProgrammaVersie(const QString &versie)
        : m_oud(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(versie);
    }
    ~ProgrammaVersie() { QCoreApplication::setApplicationVersion(m_oud); }

private:
    QString m_oud;
};

// A home folder of its own, so that the desktop launcher lands in it.
struct EigenThuismap {
    // The folder must be declared before the two variables, since their initialisers use its path.
    // Destruction runs the other way round, so the environment is restored before the folder is
    // removed.
    QTemporaryDir map;
    Omgevingsvariabele home{"HOME", QFile::encodeName(map.path())};
    // The configuration folder moves along with the home folder, so that settings of the real user
    // cannot lead the launcher elsewhere.
    Omgevingsvariabele xdg{"XDG_CONFIG_HOME", QFile::encodeName(map.filePath(QStringLiteral(".config")))};

    QString snelkoppeling() const { return map.filePath(QStringLiteral("Desktop/TulvermarkPro.desktop")); }
};

// Reads the global program folder, database path and login at the moment of the call, so it has to
// be called after the test has set up its Omgeving.
ScriptOmgeving omgeving()
{
    return {ProgrammaMap, Get_DatabasePad(), DatabaseLogin()};
}

} // namespace

TEST(UpgradeScripts, FromAboveTheDatabaseBuildUpToTheProgramBuild)
{
    QTemporaryDir map;
    for (int build : {189, 191, 192, 200})
        schrijf(QDir(map.path()).filePath(UpgradeScriptNaam(build)), "commit;\n");
    struct Geval {
        int database;
        int programma;
        QStringList scripts;
    };
    // The lower bound is left out and the upper bound is included: 188 to 191 gives 189 and 191,
    // and 191 to 200 gives 192 and 200. Build numbers without a script are simply passed over. A
    // database at 0 gets everything up to the program build, and one that is newer than the
    // program gets nothing.
    const Geval gevallen[] = {
        {188, 191, {QStringLiteral("qxScript189.qxs"), QStringLiteral("qxScript191.qxs")}},
        {191, 191, {}},
        {192, 191, {}},
        {0, 191, {QStringLiteral("qxScript189.qxs"), QStringLiteral("qxScript191.qxs")}},
        {191, 200, {QStringLiteral("qxScript192.qxs"), QStringLiteral("qxScript200.qxs")}},
        {999, 200, {}},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(UpgradeScripts(map.path(), g.database, g.programma), g.scripts) << g.database << " -> " << g.programma;
}

TEST(VoerScriptsUit, RunsTheTickedScriptsInOrderFromAReadOnlyProgramFolderWithoutTouchingIt)
{
    Omgeving o;
    o.script(201, logScript(201, true));
    o.script(202, logScript(202));
    o.script(203, logScript(203));
    // Lists names and full contents, hidden files included, so that a changed byte or a leftover
    // helper file would make the lists differ.
    const auto inhoudVanMap = [&o] {
        QStringList regels;
        for (const QFileInfo &bestand : QDir(o.programma.path()).entryInfoList(QDir::Files | QDir::Hidden))
            regels << bestand.fileName() + QLatin1Char(' ') + QString::fromLatin1(inhoud(bestand.filePath()).toHex());
        return regels;
    };
    // Taken before anything runs; the same list is made again at the end and compared with this
    // one.
    const QStringList voor = inhoudVanMap();
    // Read-only for every user but root; for root the unchanged folder shows it.
    QFile::setPermissions(o.programma.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    QStringList opdrachten;
    QString uitvoer;
    ScriptVoortgang voortgang;
    voortgang.opdracht = [&](const QString &regel) { opdrachten << regel; };
    voortgang.uitvoer = [&](const QString &deel) { uitvoer += deel; };
    // The second field is the tick: 202 is present in the folder but switched off, so it must be
    // skipped without stopping 203.
    const QList<UpgradeScript> scripts{{UpgradeScriptNaam(201)}, {UpgradeScriptNaam(202), false}, {UpgradeScriptNaam(203)}};

    const std::optional<QString> reden = VoerScriptsUit(scripts, omgeving(), voortgang);
    // Write permission comes back before the checks, because the temporary folder cannot be
    // emptied without it when the test ends.
    QFile::setPermissions(o.programma.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(reden, std::nullopt);
    EXPECT_EQ(o.gelogd(), (QStringList{QStringLiteral("201"), QStringLiteral("203")}));
    // The version is that of the last script that ran, so skipping 202 leaves no trace in it.
    EXPECT_EQ(o.versie(), QStringLiteral("203"));
    EXPECT_EQ(opdrachten, (QStringList{QStringLiteral("isql-fb -bail -input qxScript201.qxs"),
                                       QStringLiteral("isql-fb -bail -input qxScript203.qxs")}));
    // The statements show as they run; the password never does.
    EXPECT_TRUE(uitvoer.contains(QStringLiteral("update ALGINST set VERSIENUMM = '203'"))) << uitvoer.toStdString();
    EXPECT_FALSE(uitvoer.contains(Omgeving::wachtwoord));
    EXPECT_EQ(inhoudVanMap(), voor);
    EXPECT_TRUE(o.fx.dialogs.questions().empty());
}

TEST(VoerScriptsUit, AScriptFailingHalfwayLeavesTheDatabaseAsItWasAndTheCorrectedScriptThenSucceeds)
{
    Omgeving o;
    // A known value to look for afterwards: had part of the failing script been kept, it could
    // show here.
    o.fx.dm.ExecSQL(QStringLiteral("update ALGINST set EMAIL_CC = 'J'"));
    // RDB$RELATION_FIELDS holds a row for each column of a table and RDB$RELATIONS a row for each
    // table, so the two counts reveal schema changes that a look at the data would miss.
    const auto kolommen = [&o] {
        return waarde(o.database.connection(), QStringLiteral("select count(*) from RDB$RELATION_FIELDS")).toInt();
    };
    const auto tabellen = [&o] {
        return waarde(o.database.connection(), QStringLiteral("select count(*) from RDB$RELATIONS")).toInt();
    };
    const int kolommenVoor = kolommen();
    const int tabellenVoor = tabellen();
    // isql-fb works on the file alone, as during an upgrade.
    o.fx.dm.SluitAlleDatasets();
    // The data module and the test have separate connections to the same database, so both must be
    // closed before the script runs.
    o.fx.dm.sqlConn().close();
    o.database.connection().close();

    o.script(201, foutScript(201));
    // A result without a value means success, so any reason at all counts as failure here.
    EXPECT_NE(VoerScriptsUit({{UpgradeScriptNaam(201)}}, omgeving()), std::nullopt);
    EXPECT_EQ(o.versie(), QStringLiteral("200"));
    EXPECT_EQ(kolommen(), kolommenVoor);
    EXPECT_EQ(tabellen(), tabellenVoor);
    EXPECT_EQ(waarde(o.database.connection(), QStringLiteral("select EMAIL_CC from ALGINST")).toString(), QStringLiteral("J"));

    // The queries above used this connection again, so it is closed once more for the second run.
    o.database.connection().close();
    // The same build number is used again: the failed attempt must not count as done, and the old
    // file is replaced by one that works.
    o.script(201, "alter table ALGINST add HALFWEG integer;\n"
                  "create table HALFWEG (A integer);\n"
                  "update ALGINST set EMAIL_CC = 'X';\n"
                  "update ALGINST set VERSIENUMM = '201';\n");
    EXPECT_EQ(VoerScriptsUit({{UpgradeScriptNaam(201)}}, omgeving()), std::nullopt);
    EXPECT_EQ(o.versie(), QStringLiteral("201"));
    // One new table, HALFWEG.
    EXPECT_EQ(tabellen(), tabellenVoor + 1);
    // Two new columns: HALFWEG in ALGINST and A in the new table.
    EXPECT_EQ(kolommen(), kolommenVoor + 2);
    EXPECT_EQ(waarde(o.database.connection(), QStringLiteral("select EMAIL_CC from ALGINST")).toString(), QStringLiteral("X"));
}

TEST(VoerScriptsUit, AFailingScriptIsAFailureAndTheScriptsAfterItDoNotRun)
{
    Omgeving o;
    o.fx.dm.ExecSQL(QStringLiteral("update ALGINST set EMAIL_CC = 'J'"));
    o.script(201, foutScript(201));
    // This script would succeed if it were started, so a version of 202 or a log row would betray
    // that the run went on after the failure.
    o.script(202, logScript(202, true));
    // Kept to show that a failing script is also left in the program folder exactly as it was.
    const QByteArray script201 = inhoud(o.scriptPad(201));

    EXPECT_NE(VoerScriptsUit({{UpgradeScriptNaam(201)}, {UpgradeScriptNaam(202)}}, omgeving()), std::nullopt);
    EXPECT_EQ(o.versie(), QStringLiteral("200"));
    // -bail stopped the script: its first statement was not committed either.
    EXPECT_EQ(waarde(o.database.connection(), QStringLiteral("select EMAIL_CC from ALGINST")).toString(), QStringLiteral("J"));
    EXPECT_EQ(o.gelogd(), QStringList());
    EXPECT_EQ(inhoud(o.scriptPad(201)), script201);
}

TEST(VoerScriptsUit, WithoutAnIsqlThatStartsNothingRuns)
{
    Omgeving o;
    o.script(201, logScript(201, true));
    QTemporaryDir legePath;
    // PATH points to an empty folder, so there is no isql-fb to be found outside the program
    // folder either. The variable returns to its old value at the end of the test.
    Omgevingsvariabele path("PATH", QFile::encodeName(legePath.path()));

    // A missing isql-fb is reported by an exception, which voerBewaaktUit turns into a warning and
    // the result false. A tool that is present but does not start gives a returned reason instead,
    // as the second half shows.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { VoerScriptsUit({{UpgradeScriptNaam(201)}}, omgeving()); }));
    EXPECT_EQ(o.fx.dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Upgrade kan niet worden uitgevoerd.\nVoor een upgrade is het volgende bestand "
                                         "vereist : \nisql-fb\n\nNeem contact op met uw leverancier.")});

    // An isql-fb in the program folder is taken first; this one cannot start.
    o.fx.dialogs.clear();
    const QString kapot = QDir(o.programma.path()).filePath(QStringLiteral("isql-fb"));
    // An empty file with execute permission is found as isql-fb, so the failure comes when it is
    // started and not when it is looked up.
    schrijf(kapot, {});
    QFile::setPermissions(kapot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::optional<QString> reden = VoerScriptsUit({{UpgradeScriptNaam(201)}}, omgeving());
    // The lines below dereference the result, so the test has to stop here when there is no
    // reason.
    ASSERT_NE(reden, std::nullopt);
    // The reason names the tool and then what the system said; the function itself shows nothing.
    const QStringList regels = reden->split(QLatin1Char('\n'));
    EXPECT_EQ(regels.first(), QStringLiteral("Probleem. Kan isql-fb niet openen"));
    EXPECT_EQ(regels.size(), 2) << reden->toStdString();
    EXPECT_EQ(o.fx.dialogs.texts(), QStringList());
    EXPECT_EQ(o.versie(), QStringLiteral("200"));
}

TEST(DatabaseVersieGate, NoUpgradeWhenTheDatabaseIsNotOlderAndTheMarkerMakesTheLauncher)
{
    // Build 163 also adds EKT.BESTAND, which is there already: that failure is ignored.
    for (int programma : {200, 199, 163}) {
        // A fresh environment for each build, since the marker and the launcher of one round would
        // spoil the next.
        Omgeving o;
        EigenThuismap thuis;
        const QString marker = core::ProgrammaMap + QStringLiteral("maakSnelkoppeling");
        // The marker asks for the launcher by being there, and it must be gone after the check, so
        // that the launcher is made once and not at each start.
        schrijf(marker, "ja");

        o.fx.dm.versie().ControleerDatabaseVersie(o.fx.dialogs, programma, upgradevenster);
        EXPECT_TRUE(o.fx.dialogs.questions().empty()) << programma;
        EXPECT_FALSE(QFileInfo::exists(marker)) << programma;
        const QByteArray launcher = inhoud(thuis.snelkoppeling());
        // The path in Exec stands between quotes, so a program folder with a blank in its name
        // remains one argument; Path takes the folder without quotes.
        EXPECT_TRUE(launcher.contains(QStringLiteral("\nExec=\"%1tulvermark\"\n").arg(core::ProgrammaMap).toUtf8())) << launcher.constData();
        EXPECT_TRUE(launcher.contains(QStringLiteral("\nPath=%1\n").arg(core::ProgrammaMap).toUtf8())) << launcher.constData();
        EXPECT_TRUE(QFileInfo(thuis.snelkoppeling()).isExecutable());
        // The program carries on with this connection after the check, so it must still be open.
        EXPECT_TRUE(o.fx.dm.sqlConn().isOpen());
    }
}

TEST(DatabaseVersieGate, AnOlderDatabaseIsUpgradedThroughTheWindowOrSaysItWasNot)
{
    struct Geval {
        QByteArray script201;
        QString versie;
        QStringList teksten;
        QStringList gelogd;
        QString emailCc;
    };
    // The expected texts are beginnings, because isql adds its own reason after them. EMAIL_CC
    // starts as 'J' in both rows: the good run ends with 'N', the failed one must still have 'J'.
    const Geval gevallen[] = {
        {logScript(201, true), QStringLiteral("203"), {QStringLiteral("Versie nummer is bijgewerkt")},
         {QStringLiteral("201"), QStringLiteral("203")}, QStringLiteral("N")},
        // The failure says which script failed, isql's reason, and that the old version stays in use.
        {foutScript(201), QStringLiteral("200"),
         {QStringLiteral("Upgrade is niet succesvol uitgevoerd.\n\nqxScript201.qxs: Statement failed"),
          QStringLiteral("Versienummer is niet bijgewerkt. Neem contact op met uw leverancier als deze melding zich "
                         "blijft voordoen \nTulvermark werkt verder met de database van versie 200; ")},
         {}, QStringLiteral("J")},
    };
    for (const Geval &g : gevallen) {
        Omgeving o;
        o.fx.dm.ExecSQL(QStringLiteral("update ALGINST set EMAIL_CC = 'J'"));
        // With the database at 200 and the program at 203, the scripts to run are 201 and 203.
        // Script 200 falls below the range, 204 above it, and the missing 202 is no obstacle.
        o.script(200, logScript(200, true)); // the database has this build already
        o.script(201, g.script201);
        o.script(203, logScript(203));
        o.script(204, logScript(204)); // newer than the program
        const QString marker = core::ProgrammaMap + QStringLiteral("maakSnelkoppeling");
        schrijf(marker, "ja");

        o.fx.dm.versie().ControleerDatabaseVersie(o.fx.dialogs, 203, upgradevenster);
        EXPECT_EQ(o.versie(), g.versie);
        const QStringList teksten = o.fx.dialogs.texts();
        // Stops at a different number of texts, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(teksten.size(), g.teksten.size());
        for (int i = 0; i < teksten.size(); ++i)
            EXPECT_TRUE(teksten.at(i).startsWith(g.teksten.at(i))) << teksten.at(i).toStdString();
        EXPECT_EQ(o.gelogd(), g.gelogd);
        EXPECT_EQ(waarde(o.database.connection(), QStringLiteral("select EMAIL_CC from ALGINST")).toString(), g.emailCc);
        // After success and after failure alike, the dataset is closed while the connection is
        // open, so nothing read before the upgrade stays in use.
        EXPECT_FALSE(o.fx.dm.cdsAlginst->active());
        EXPECT_TRUE(o.fx.dm.sqlConn().isOpen());
        EXPECT_TRUE(QFileInfo::exists(marker)); // only a current database makes the launcher
        EXPECT_EQ(inhoud(o.scriptPad(203)), logScript(203));
    }
}

TEST(DatabaseVersieGate, OnAServerThePasswordReachesIsqlThroughItsEnvironment)
{
    testsupport::FirebirdServer server(Omgeving::wachtwoord);
    QTemporaryDir programma;
    QTemporaryDir instellingen;
    // The registry state and the password file are moved to a temporary folder first, so that
    // setting the password below does not touch the user's own settings.
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    core::SetDatabaseWachtwoord(Omgeving::wachtwoord);
    const QString naam = server.databaseNaam(QStringLiteral("QXData.fdb"));
    const std::optional<QString> fout =
        platform::createDatabaseFromScript(naam, testsupport::schemaScript(QStringLiteral("baseline.sql")), DatabaseLogin());
    // Creating the database returns an error text on failure; without a database the rest has
    // nothing to work on.
    ASSERT_FALSE(fout) << fout->toStdString();
    // Cutting the 10 characters of "QXData.fdb" from the full name leaves the database folder on
    // the server, which becomes the database location next to the local program folder.
    upgradetest::Mappen mappen(programma.path(), naam.chopped(QStringLiteral("QXData.fdb").size()));
    schrijf(QDir(programma.path()).filePath(UpgradeScriptNaam(201)), logScript(201, true));

    auto &dialogs = ScriptedDialogs::install();
    TDM dm{dialogs};
    imagebank::Beeldbank beeldbank{dm};
    // An exception while the module opens becomes false here, so the test stops instead of going
    // on with a module that is half set up.
    ASSERT_TRUE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(Get_DatabasePad(), upgradevenster, dialogs); }));
    dialogs.clear(); // what the module says of its message folders
    dm.ExecSQL(QStringLiteral("update ALGINST set VERSIENUMM = '200'")); // the test's script follows build 200
    dm.versie().ControleerDatabaseVersie(dialogs, 201, upgradevenster);
    // This one message is the proof that isql-fb could log in: a refused password would make the
    // script fail and give other texts.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Versie nummer is bijgewerkt")});
    EXPECT_EQ(dm.versie().Get_DatabaseVersie(), 201);
}

TEST(DatabaseVersieGate, TheStoredBuildReadsAsANumberOrZero)
{
    Omgeving o;
    // The first values are pieces of SQL, quotes included, so that NULL can be written as well.
    // Blanks around a number are ignored, while text and NULL read as 0. To UpgradeScripts a 0
    // means that the scripts from the lowest build up to the program build are due.
    const std::pair<const char *, int> gevallen[] = {{"'200'", 200}, {"' 17 '", 17}, {"'abc'", 0}, {"NULL", 0}};
    for (const auto &[opgeslagen, build] : gevallen) {
        o.fx.dm.ExecSQL(QStringLiteral("update ALGINST set VERSIENUMM = %1").arg(QString::fromLatin1(opgeslagen)));
        EXPECT_EQ(o.fx.dm.versie().Get_DatabaseVersie(), build) << opgeslagen;
    }
}

TEST(VersienummerBijwerken, WritesTheProgramBuildOrTheConfirmedNumber)
{
    struct Geval {
        bool stil;
        std::optional<QString> invoer; // nullopt: Annuleren
        QString versie;
        QStringList meldingen;
        QString waarschuwing = {}; // the start of the one warning, when one is expected
    };
    const Geval gevallen[] = {
        {true, {}, QStringLiteral("203"), {}},
        {false, QStringLiteral("203"), QStringLiteral("203"), {}},
        {false, QStringLiteral("205"), QStringLiteral("205"), {}},
        {false, std::nullopt, QStringLiteral("200"), {}},
        {false, QStringLiteral("20a"), QStringLiteral("200"), {QStringLiteral("Versienummer moet numeriek zijn")}},
        // Numeric, but refused by the database: told with the database's reason.
        {false, QStringLiteral("12345678901"), QStringLiteral("200"), {}, QStringLiteral("Fout bij bijwerken versienummer\n\n")},
    };
    for (const Geval &g : gevallen) {
        Omgeving o;
        // The last part, 203, is the program build: it is what the silent update writes and what
        // the question proposes.
        ProgrammaVersie versie(QStringLiteral("2026.12.14.203"));
        // The answer must be ready before the call, because the question is asked during it. In
        // the silent row the prepared cancel is never used.
        if (g.invoer)
            o.fx.dialogs.answerText(*g.invoer);
        else
            o.fx.dialogs.answerCancel();
        if (g.stil)
            o.fx.dm.versie().VersienummerBijwerken(o.fx.dialogs);
        else
            VersienummerBijwerkenMetVraag(o.fx.dialogs, o.fx.dm.versie());
        EXPECT_EQ(o.versie(), g.versie) << g.invoer.value_or(QStringLiteral("<annuleren>")).toStdString();
        EXPECT_EQ(o.fx.dialogs.texts(ScriptedDialogs::Kind::Message), g.meldingen);
        const QStringList waarschuwingen = o.fx.dialogs.texts(ScriptedDialogs::Kind::Warning);
        if (g.waarschuwing.isEmpty()) {
            EXPECT_TRUE(waarschuwingen.isEmpty());
        } else {
            ASSERT_EQ(waarschuwingen.size(), 1);
            EXPECT_TRUE(waarschuwingen.first().startsWith(g.waarschuwing));
            // Longer than the expected beginning means that something follows the two line breaks.
            EXPECT_GT(waarschuwingen.first().size(), g.waarschuwing.size()) << "the database's reason follows";
        }
        // The silent update asks nothing, so there is no question to examine.
        if (g.stil)
            continue;
        // Messages and warnings count as questions too. "203" gives 1, the input question alone;
        // "20a" gives 2 with the message, and "12345678901" gives 2 with the warning.
        ASSERT_EQ(o.fx.dialogs.questions().size(), 1u + g.meldingen.size() + (g.waarschuwing.isEmpty() ? 0u : 1u));
        const ScriptedDialogs::Question &vraag = o.fx.dialogs.questions().front();
        EXPECT_EQ(vraag.caption, QStringLiteral("Versienummer in database bijwerken "));
        EXPECT_EQ(vraag.text, QStringLiteral("nummer"));
        // The proposal is the program build, not the 200 that the database holds.
        EXPECT_EQ(vraag.defaultValue, QStringLiteral("203"));
    }
}

TEST(UpgradeConversies, RunOnlyAfterASuccessfulUpgradeAndResumeAfterAnInterruption)
{
    Omgeving o;
    // Adds SORTEERKD1 to SORTEERKD4 to the product table before any upgrade runs.
    for (int k = 1; k <= 4; ++k)
        o.fx.dm.ExecSQL(QStringLiteral("alter table PRODUKT add SORTEERKD%1 varchar(3)").arg(k));
    int sorteerkoden = 0;
    int fotocodes = 0;
    // Stands in for the real conversions and counts the calls. The counters are references to the
    // test's own variables, so the test can read them between the steps.
    struct Tellers : core::CodelijstConversies {
        int &sorteerkoden;
        int &fotocodes;
        Tellers(int &s, int &f)
            : sorteerkoden(s)
            , fotocodes(f)
        {
        }
        void SorteerkodenOmzetten(bool) override { ++sorteerkoden; }
        void AlleProduktenControlerenOpVBN(const QDate &) override
        {
            // Counts first and throws after that, so the interrupted call is counted as well: 1
            // after the interruption, 2 after the resumed call.
            if (++fotocodes == 1)
                throw std::runtime_error("onderbroken"); // the program was stopped halfway
        }
    };
    Tellers tellers(sorteerkoden, fotocodes);

    // A failed upgrade leaves the old schema: nothing is converted into it.
    o.zetVersie(186);
    o.script(201, foutScript(201));
    o.fx.dm.versie().ControleerDatabaseVersie(o.fx.dialogs, 201, upgradevenster);
    o.fx.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(o.fx.dialogs, tellers);
    EXPECT_EQ(sorteerkoden, 0);
    EXPECT_EQ(fotocodes, 0);

    // The datasets are closed again before the second attempt. Script 201 is then replaced by one
    // that succeeds, and the version is still below 201, so it is due again.
    o.fx.dm.SluitAlleDatasets();
    o.script(201, logScript(201, true));
    o.fx.dm.versie().ControleerDatabaseVersie(o.fx.dialogs, 201, upgradevenster);
    // The conversions depend on this upgrade, so the test stops here if it did not succeed.
    ASSERT_EQ(o.versie(), QStringLiteral("201"));
    // The exception passes through to the caller. The sort codes go first and are finished by
    // then, which is why their counter stands at 1 and must stay there.
    EXPECT_THROW(o.fx.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(o.fx.dialogs, tellers), std::runtime_error);
    EXPECT_EQ(sorteerkoden, 1);
    EXPECT_EQ(fotocodes, 1);

    // The next start resumes what was left, and only that.
    o.fx.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(o.fx.dialogs, tellers);
    EXPECT_EQ(sorteerkoden, 1);
    EXPECT_EQ(fotocodes, 2);
    // A third call finds nothing left: finished conversions are remembered one by one, so neither
    // counter moves again.
    o.fx.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(o.fx.dialogs, tellers);
    EXPECT_EQ(fotocodes, 2);
}
