// The image bank's storage: accounts and their reset, the photo book and the pictures of a
// product, on a fresh main database.
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/settings/geheimen.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/gewijzigdelders.h"
#include "platform/system/logging.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// Tests the storage of the image bank against a fresh database for each test, or for each case
// where cases would disturb one another. Rows are mostly prepared with SQL, past the datasets, so
// a dataset that is already open has to be refreshed or reopened before the module sees them.
// Questions and messages land in scripted dialogs, which answer and remember them. Results are
// read both through the module and with direct queries, because a dataset can show a change that
// was never stored. The later tests make the database refuse a step, or remove a row meanwhile,
// and check that nothing is left half done.
void zetInstelling(testsupport::TestDM &fx, const char *kolom, const QString &waarde)
{
    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)), waarde, true);
}

// Adds a picture with optional further columns. The two lists must match in number and order, and
// the values are put into the statement as raw SQL, so the caller quotes its own strings and
// doubles an apostrophe inside them.
void beeld(testsupport::TestDM &fx, int nummer, const QString &beeldId, const QString &velden = {},
           const QString &waarden = {})
{
    // The columns fill %1 and the number fills %2. The last call fills %3 and %4 together, so a
    // marker inside the picture code would not be replaced by the values.
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID%1) values (%2, '%3'%4)")
                      .arg(velden.isEmpty() ? QString() : QStringLiteral(", ") + velden)
                      .arg(nummer)
                      .arg(beeldId, waarden.isEmpty() ? QString() : QStringLiteral(", ") + waarden));
}

// Collects the codes in the current order of the dataset. It leaves the cursor at the end, so a
// caller that needs a certain row must locate it again.
QStringList beeldIds(platform::Dataset *ds)
{
    QStringList ids;
    for (ds->first(); !ds->eof(); ds->next())
        ids << ds->fieldByName(QStringLiteral("BEELDID")).asString();
    return ids;
}

// The account's columns, its password as the program reads it (stored encrypted).
QString accountRij(testsupport::TestDM &fx, int nummer)
{
    // A missing password is read as "-", and the expected rows show that Ontsleutel gives that
    // back unchanged.
    const QString wachtwoord = fx.dm.Get_StrValue(
        QStringLiteral("select coalesce(WACHTWOORD, '-') from BEELDBANK_ACCOUNTS where NUMMER = %1").arg(nummer));
    // Joining a null with || makes the whole result null, so every column is replaced by "-" when
    // it is empty in that sense.
    return fx.dm.Get_StrValue(QStringLiteral(
               "select coalesce(OMSCHRIJVING, '-') || '|' || coalesce(BEELDBANK, '-') || '|' || coalesce(EAN, '-') || '|' "
               "|| coalesce(LOGIN, '-') || '|' from BEELDBANK_ACCOUNTS where NUMMER = %1").arg(nummer))
        + geheimen().Ontsleutel(wachtwoord);
}

// The exact question is kept in one place, because the tests that answer yes, that answer no and
// that open an empty table compare with it.
const QString resetVraag = QStringLiteral(
    "Beeldbankaccounts RESET: Beeldbankaccounts worden opnieuw aangemaakt op basis van de algemene instellingen: "
    "één voor Floraholland, en één voor Plantion.\r\n"
    "Mochten er meerdere accounts zijn ingevoerd en gekoppeld aan foto's, dan worden deze opnieuw aangemaakt. "
    "De koppeling met foto's blijft bestaan.\r\nWilt u doorgaan ? ");

} // namespace

// Damages the standard accounts, adds a further one and links pictures and addresses in various
// ways. After a confirmed reset the stored links, the account rows and the messages are compared
// one by one.
TEST(DMBeelden, AccountResetRebuildsTheAccountsAndKeepsThePhotoLinks)
{
    testsupport::TestDM fx;
    zetInstelling(fx, "EAN", QStringLiteral("8712345000011"));
    zetInstelling(fx, "BV_USER", QStringLiteral("kwekerij"));
    zetInstelling(fx, "BV_PW", QStringLiteral("geheim"));
    // Account 1 gets the wrong image bank and description on purpose: the reset has to restore
    // both, not merely leave them alone.
    fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set BEELDBANK = 'P', OMSCHRIJVING = 'Verwisseld' where NUMMER = 1"));
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK, EAN) values (3, 'Zuid', 'F', '8712345000028')"));
    // The links of addresses are set wrong as well. Afterwards the address with auction code 03
    // has account 1 and the one with 06 has account 2, whatever they had before.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, VEILINGCODE, BEELDBANKACCOUNT) values (1, '03', 3)"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, VEILINGCODE, BEELDBANKACCOUNT) values (2, '06', 1)"));
    struct Foto {
        int nummer;
        const char *beeldbank;
        const char *account;
        int accountNaReset;
    };
    // The columns are number, image bank, account before and account after. Account 5 is in no
    // table; only two pictures refer to it.
    const Foto fotos[] = {
        {1, "F", "1", 1},    // stays
        {2, "P", "1", 2},    // follows its image bank to the Plantion account
        {3, "F", "null", 1}, // gets the account of its image bank
        {4, "F", "3", 3},    // a further account: keeps its link
        {5, "P", "5", 5},    // an account that no longer exists comes back
        {6, "F", "5", 5},
    };
    // The account is passed as text so that it can also be the SQL word null.
    for (const Foto &f : fotos)
        beeld(fx, f.nummer, QStringLiteral("B%1").arg(f.nummer), QStringLiteral("BEELDBANK, ACCOUNT"),
              QStringLiteral("'%1', %2").arg(QString::fromLatin1(f.beeldbank), QString::fromLatin1(f.account)));
    // Account 3 was inserted past the dataset, so without this the module would not know of it.
    fx.beeldbank.accounts().refresh();
    fx.dialogs.clear();

    platform::LogRecorder log;
    fx.dialogs.answerYes();
    fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs);

    EXPECT_TRUE(log.texts().filter(QStringLiteral("geheim")).isEmpty()); // the password is copied, never logged
    for (const Foto &f : fotos)
        EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select ACCOUNT from BEELDEN where NUMMER = %1").arg(f.nummer)), f.accountNaReset)
            << "foto " << f.nummer;
    // The first account takes its login and password from the settings made above; the second has
    // neither.
    EXPECT_EQ(accountRij(fx, 1), QStringLiteral("FloraHolland|F|8712345000011|kwekerij|geheim"));
    EXPECT_EQ(accountRij(fx, 2), QStringLiteral("Plantion|P|8712345000011|-|-"));
    // Account 3 returns because a picture still uses it, but with a made-up description and
    // without its old number: "Zuid" and its EAN are gone.
    EXPECT_EQ(accountRij(fx, 3), QStringLiteral("ACCOUNT 3 |-|-|-|-"));
    EXPECT_EQ(accountRij(fx, 5), QStringLiteral("ACCOUNT 5 |-|-|-|-"));
    // Four accounts remain: the two standard ones, and 3 and 5, which pictures refer to.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDBANK_ACCOUNTS")), 4);
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select BEELDBANKACCOUNT from NAW where NUMMER = 1")), 1);
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select BEELDBANKACCOUNT from NAW where NUMMER = 2")), 2);
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select BEELDBANK_FH || '/' || BEELDBANK_PLANTION from ALGINST")), QStringLiteral("1/2"));
    EXPECT_TRUE(fx.beeldbank.beelden().active());
    // No separate number was set for the second account, so the message shows the same EAN twice.
    // The two other accounts it mentions are 3 and 5.
    EXPECT_EQ(fx.dialogs.texts(),
              (QStringList{resetVraag,
                           QStringLiteral("Er zijn 2 nieuwe beeldbank accounts aangemaakt: één voor FloraHolland (8712345000011) en één voor Plantion (8712345000011)"),
                           QStringLiteral("Er zijn nog 2 andere accounts in gebruik (fotos zijn foto's gekoppeld) \r\n"
                                          "Deze worden alsnog toegevoegd, maar ZONDER EAN-nummer (!!). Vul de gegevens van deze accounts straks aan!"),
                           QStringLiteral("Controleer de accounts, en voer de juiste EAN nummers in ! ")}));
}

// Repeats the reset on one database with a different second EAN each time, so every round also
// replaces the accounts of the round before.
TEST(DMBeelden, AccountResetTakesThePlantionGlnUnlessItIsMissing)
{
    struct Geval {
        const char *eanPlantion;
        const char *verwacht;
    };
    testsupport::TestDM fx;
    zetInstelling(fx, "EAN", QStringLiteral("8712345000011"));
    // The second case also has thirteen digits and is still passed over for the general EAN, as
    // the empty one is.
    for (const Geval &g : {Geval{"8790000000002", "8790000000002"}, Geval{"1234567890123", "8712345000011"},
                           Geval{"", "8712345000011"}}) {
        zetInstelling(fx, "EAN_PLANTION", QString::fromLatin1(g.eanPlantion));
        fx.dialogs.answerYes();
        fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs);
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select EAN from BEELDBANK_ACCOUNTS where NUMMER = 2")),
                  QString::fromLatin1(g.verwacht))
            << g.eanPlantion;
    }
}

// The login "eigen" is not in the settings, so it would be lost if the reset ran in spite of the
// answer.
TEST(DMBeelden, AccountResetAnsweredNoChangesNothing)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set LOGIN = 'eigen' where NUMMER = 1"));
    fx.dialogs.answerNo();
    fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs);
    EXPECT_EQ(accountRij(fx, 1), QStringLiteral("FloraHolland|F|-|eigen|-"));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{resetVraag});
}

// Opening the datasets asks the reset question by itself when there are no accounts. The dataset
// is closed before the rows go, so that opening it really reads the empty table.
TEST(DMBeelden, AnEmptyAccountTableIsResetWhenTheDatasetsOpen)
{
    testsupport::TestDM fx;
    fx.beeldbank.accounts().close();
    fx.dm.ExecSQL(QStringLiteral("delete from BEELDBANK_ACCOUNTS"));
    fx.dialogs.answerYes();
    fx.dm.OpenAlleDatasets(fx.dialogs);
    // value(0) gives an empty text when nothing was asked, so the test then fails on the
    // comparison instead of on an index.
    EXPECT_EQ(fx.dialogs.texts().value(0), resetVraag);
    EXPECT_EQ(fx.beeldbank.accounts().recordCount(), 2);
}

// Tries a standard account and a further one. A refusal has to show in the message and also in the
// row that is still in the table.
TEST(DMBeelden, OnlyFurtherAccountsCanBeDeleted)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING) values (3, 'Zuid')"));
    fx.beeldbank.accounts().refresh();
    struct Geval {
        int account;
        bool verwijderd;
    };
    for (const Geval &g : {Geval{2, false}, Geval{3, true}}) {
        fx.dialogs.clear();
        // del() works on the current row, so the cursor must stand on the right account first; the
        // assertion prevents deleting another one.
        ASSERT_TRUE(fx.beeldbank.accounts().locate(QStringLiteral("NUMMER"), g.account));
        if (g.verwijderd) {
            fx.beeldbank.accounts().del();
            EXPECT_TRUE(fx.dialogs.texts().isEmpty());
        } else {
            // The refusal stops the action. voerBewaaktUit catches that, shows the message and
            // returns false.
            EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.beeldbank.accounts().del(); }));
            EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("De standaard accounts kunnen niet verwijderd worden")});
        }
        EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDBANK_ACCOUNTS where NUMMER = %1").arg(g.account)),
                  g.verwijderd ? 0 : 1);
    }
}

// Asks for the image bank of known, incomplete and missing accounts, then for the separate details
// of one account.
TEST(DMBeelden, AccountLookups)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, LOGIN, WACHTWOORD) values (4, 'Oud', 'wim', 'w8')"));
    fx.beeldbank.accounts().refresh();
    struct Geval {
        int account;
        TBeeldbank beeldbank;
        bool melding;
    };
    // Number 0 stands for all image banks and gives no message. Account 4 exists without an image
    // bank and 9 does not exist; both give undetermined, with the same message.
    for (const Geval &g : {Geval{0, TBeeldbank::bbAlle, false}, Geval{1, TBeeldbank::bbFloraHolland, false},
                           Geval{2, TBeeldbank::bbPlantion, false}, Geval{4, TBeeldbank::bbOnbepaald, true},
                           Geval{9, TBeeldbank::bbOnbepaald, true}}) {
        fx.dialogs.clear();
        EXPECT_EQ(fx.beeldbank.Get_BeeldbankVanAccount(g.account), g.beeldbank) << g.account;
        EXPECT_EQ(fx.dialogs.texts(), g.melding ? QStringList{QStringLiteral("Beeldbank Onbepaald. Controleer de gegevens !")} : QStringList{});
    }

    EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountOmschrijving(4), QStringLiteral("Oud"));
    EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountLogin(4), QStringLiteral("wim"));
    // This password was put into the table as plain text and comes back as it is.
    EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountWachtwoord(4), QStringLiteral("w8"));
    // The question takes no account and changes from false to true after the lookup of account 2,
    // so the order of these calls is part of the test.
    EXPECT_FALSE(fx.beeldbank.BeeldbankAccountInGebruik());
    EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountOmschrijving(2), QStringLiteral("Plantion"));
    EXPECT_TRUE(fx.beeldbank.BeeldbankAccountInGebruik());

    fx.dialogs.clear();
    // Unlike the lookup of the image bank, asking the login of an unknown account stops the
    // action.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.beeldbank.Get_BeeldbankAccountLogin(9); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Onbekende Beeldbank Account : 9")});
}

// Installs a second set of dialogs beside the one the module was given, so that a message sent to
// the wrong one is noticed.
TEST(DMBeelden, WhatTheGettersTellReachesTheModuleOwnersAnswererNotTheInstalledOne)
{
    testsupport::TestDM fx;
    auto geinstalleerd = std::make_unique<ScriptedDialogs>();
    // The reference is taken before the pointer is moved away; the object stays alive as long as
    // it is installed.
    const ScriptedDialogs &ander = *geinstalleerd;
    auto vorige = platform::setDialogs(std::move(geinstalleerd));
    // An unknown account stops the action: its message goes with the stop, to
    // whoever runs the action, and nowhere on the way.
    try {
        fx.beeldbank.Get_BeeldbankAccountLogin(9);
        // Reached only when the getter returns normally, which would otherwise let the test pass
        // without having checked the stop.
        ADD_FAILURE() << "geen stop";
    } catch (const platform::ActieGestopt &stop) {
        EXPECT_EQ(stop.soort(), platform::ActieGestopt::Soort::Melding);
        EXPECT_EQ(stop.melding(), QStringLiteral("Onbekende Beeldbank Account : 9"));
    }
    // This getter does not stop but tells its message at once, so it must turn up in the module's
    // own dialogs.
    fx.beeldbank.Get_BeeldbankVanAccount(9);
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Beeldbank Onbepaald. Controleer de gegevens !")});
    EXPECT_TRUE(ander.questions().empty());
    // The earlier dialogs are put back last. The second set is then no longer installed, so ander
    // may not be used after this line.
    platform::setDialogs(std::move(vorige));
}

// Sets the two general numbers and the account's own number for each case, asks for the EAN, and
// checks the answer, the stored value and the message.
TEST(DMBeelden, AccountGlnComesFromTheSettingsWhenEmpty)
{
    const QString teKort = QStringLiteral(
        "EAN-nummer van Beeldbank Account is niet of niet juist ingevuld. Controleer het EAN-nummer van de account. (%1) ");
    struct Geval {
        int account;
        const char *eigen;
        const char *ean;
        const char *eanPlantion;
        const char *verwacht;
    };
    // An account's own number goes first, even the too short 12345. Otherwise account 1 tries the
    // general number and then the second one, account 2 the other way round; a setting of blanks
    // counts as empty.
    const Geval gevallen[] = {
        {1, "8712345000011", "8700000000001", "8700000000002", "8712345000011"},
        {1, "", "8700000000001", "8700000000002", "8700000000001"},
        {1, "", "  ", "8700000000002", "8700000000002"},
        {2, "", "8700000000001", "8700000000002", "8700000000002"},
        {2, "", "8700000000001", "", "8700000000001"},
        {2, "", "", "", ""},
        {2, "12345", "", "", "12345"},
    };
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        zetInstelling(fx, "EAN", QString::fromLatin1(g.ean));
        zetInstelling(fx, "EAN_PLANTION", QString::fromLatin1(g.eanPlantion));
        fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set EAN = '%1' where NUMMER = %2").arg(QString::fromLatin1(g.eigen)).arg(g.account));
        fx.beeldbank.accounts().refresh();
        fx.dialogs.clear();

        const QString verwacht = QString::fromLatin1(g.verwacht);
        EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountEAN(g.account), verwacht) << g.account << " " << g.eigen << " " << g.ean;
        // The getter also writes: a number that came from the settings is stored with the account
        // afterwards.
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select EAN from BEELDBANK_ACCOUNTS where NUMMER = %1").arg(g.account)), verwacht);
        // The message depends on the length alone here: the empty result and 12345 are reported,
        // with the number found in the text, and results of 13 characters are not.
        EXPECT_EQ(fx.dialogs.texts(), verwacht.size() == 13 ? QStringList{} : QStringList{teKort.arg(verwacht)});
    }
}

// Opens the photo book with and without the filters for reuse and account, and reads the codes in
// the order given.
TEST(DMBeelden, PhotoBookOpensPerAccountAndRemembersTheReuseChoice)
{
    testsupport::TestDM fx;
    // The codes run against the numbers, D for 1 up to A for 4, so the order of a result tells
    // which of the two it was sorted by. Picture 3 has no reuse value.
    beeld(fx, 1, QStringLiteral("D"), QStringLiteral("HERGEBRUIKEN, ACCOUNT"), QStringLiteral("'J', 1"));
    beeld(fx, 2, QStringLiteral("C"), QStringLiteral("HERGEBRUIKEN, ACCOUNT"), QStringLiteral("'N', 1"));
    beeld(fx, 3, QStringLiteral("B"), QStringLiteral("ACCOUNT"), QStringLiteral("2"));
    beeld(fx, 4, QStringLiteral("A"), QStringLiteral("HERGEBRUIKEN, ACCOUNT"), QStringLiteral("'N', 2"));
    struct Geval {
        bool hergebruiken;
        int account;
        QStringList ids;
    };
    // A missing reuse value counts as reusable: B appears with the filter on, and only the
    // pictures marked N are left out.
    const Geval gevallen[] = {
        {false, 0, {"A", "B", "C", "D"}},
        {false, 1, {"C", "D"}},
        {true, 0, {"B", "D"}},
        {true, 2, {"B"}},
    };
    for (const Geval &g : gevallen) {
        // The order is set to the number before every opening. The expected lists are by code, so
        // opening must set its own order again.
        fx.beeldbank.beelden().setIndexFieldNames(QStringLiteral("NUMMER"));
        fx.beeldbank.BeeldenOpenen(g.hergebruiken, g.account);
        EXPECT_EQ(beeldIds(&fx.beeldbank.beelden()), g.ids) << g.hergebruiken << " " << g.account;
        EXPECT_EQ(fx.beeldbank.BeeldenHergebruikFilter, g.hergebruiken);
    }
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
}

// Stores one picture per combination of codes and compares the texts shown for the three columns,
// joined with a bar.
TEST(DMBeelden, PhotoBookShowsItsCodesAsTexts)
{
    testsupport::TestDM fx;
    struct Geval {
        const char *fotoType;
        const char *soort;
        const char *status;
        const char *teksten;
    };
    // Photo types 9, 0 and null all show as undetermined, and an unknown or missing kind as a
    // question mark. Status 0 shows nothing, while the unknown status 7 shows its own number.
    const Geval gevallen[] = {
        {"1", "'C'", "0", "Bloem |Commerciëel (Sfeerfoto)|"},
        {"8", "'S'", "1", "Tray |Aanvoerder (klok)|OK"},
        {"3", "'X'", "2", "Container |?|(!) Waarschuwing"},
        {"9", "null", "4", "Onbepaald|?|ID ONBEKEND"},
        {"null", "'C'", "5", "Onbepaald|Commerciëel (Sfeerfoto)|ERROR"},
        {"0", "'C'", "7", "Onbepaald|Commerciëel (Sfeerfoto)|7"},
    };
    int nummer = 0;
    for (const Geval &g : gevallen) {
        ++nummer;
        // The kind brings its own quotes in the table above, so that null can be given there as
        // well.
        beeld(fx, nummer, QStringLiteral("ID%1").arg(nummer), QStringLiteral("FOTOTYPE, SOORT, STATUS"),
              QStringLiteral("%1, %2, %3").arg(QString::fromLatin1(g.fotoType), QString::fromUtf8(g.soort), QString::fromLatin1(g.status)));
    }
    fx.beeldbank.BeeldenOpenen(false, 0);
    for (int i = 0; i < nummer; ++i) {
        // The rows are sought by number, since their order in the photo book need not be that of
        // the cases; case i has number i + 1.
        ASSERT_TRUE(fx.beeldbank.beelden().locate(QStringLiteral("NUMMER"), i + 1));
        QStringList teksten;
        // displayText gives what a grid shows; asString would give the stored code.
        for (const char *veld : {"FOTOTYPE", "SOORT", "STATUS"})
            teksten << fx.beeldbank.beelden().fieldByName(QString::fromLatin1(veld)).displayText();
        EXPECT_EQ(teksten.join(u'|'), QString::fromUtf8(gevallen[i].teksten));
    }
}

// Compares the full file names in the product's list with the rules for reusable and other
// pictures, and then with what the photo book gives.
TEST(DMBeelden, ProductPicturesWithTheirFullFileNames)
{
    testsupport::TestDM fx;
    QTemporaryDir fotos;
    zetInstelling(fx, "DIR2", fotos.path());
    // A reusable picture keeps only its file name, also from a Windows path, and is looked for in
    // the photo folder: C:\Foto's\roos.jpg becomes roos.jpg there.
    beeld(fx, 1, QStringLiteral("ROOS"), QStringLiteral("BESTAND, HERGEBRUIKEN, ACCOUNT, BEELDBANK"),
          QStringLiteral("'C:\\Foto''s\\roos.jpg', 'J', 1, 'F'"));
    // A picture that is not reusable keeps the path it was stored with.
    beeld(fx, 2, QStringLiteral("TULP"), QStringLiteral("BESTAND, HERGEBRUIKEN, ACCOUNT"), QStringLiteral("'/data/partij/tulp.jpg', 'N', 2"));
    beeld(fx, 3, QStringLiteral("IRIS"), QStringLiteral("BESTAND, HERGEBRUIKEN, ACCOUNT"), QStringLiteral("'oud/iris.png', 'J', 2"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 1, 'J', 1)"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 2, 'N', 2)"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (11, 3, 'N', 1)"));
    // The folder comes back with its separator at the end, since the expected names are joined to
    // it directly.
    const QString fotoMap = fx.dm.mappen().Get_FotoMap();

    struct Geval {
        int product;
        int account;
        QStringList rijen; // code|account description|full file name
    };
    const Geval gevallen[] = {
        {10, 0, {QStringLiteral("ROOS|FloraHolland|") + fotoMap + QStringLiteral("roos.jpg"), QStringLiteral("TULP|Plantion|/data/partij/tulp.jpg")}},
        {10, 2, {QStringLiteral("TULP|Plantion|/data/partij/tulp.jpg")}},
        {11, 0, {QStringLiteral("IRIS|Plantion|") + fotoMap + QStringLiteral("iris.png")}},
        {12, 0, {}},
    };
    platform::Dataset *ds = &fx.beeldbank.productBeelden();
    for (const Geval &g : gevallen) {
        fx.beeldbank.ProductBeeldenOpenen(g.product, g.account);
        // The order is set after opening, so that the rows can be compared by their sequence
        // number.
        ds->setIndexFieldNames(QStringLiteral("VOLGNR"));
        QStringList rijen;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList velden;
            for (const char *veld : {"code", "Account", "Volledigebestandsnaam"})
                velden << ds->fieldByName(QString::fromLatin1(veld)).asString();
            rijen << velden.join(u'|');
        }
        EXPECT_EQ(rijen, g.rijen) << g.product << " " << g.account;
    }

    // The photo book gives the same paths, also for a picture it has to look for.
    fx.beeldbank.BeeldenOpenen(false, 1);
    // The photo book is open for account 1. Picture 1 belongs to it; picture 2 belongs to account
    // 2, so asking for it by number gives an empty name.
    EXPECT_EQ(fx.beeldbank.Get_BeeldBestand(1), fotoMap + QStringLiteral("roos.jpg"));
    EXPECT_EQ(fx.beeldbank.Get_BeeldBestand(2), QString());
    // By code the picture is found although it is outside the account that is open.
    EXPECT_EQ(fx.beeldbank.Get_BeeldBestandVanBeeldID(QStringLiteral("TULP")), QStringLiteral("/data/partij/tulp.jpg"));
    // With -1 the answer is the picture of the lookup just before, so this line must directly
    // follow it.
    EXPECT_EQ(fx.beeldbank.Get_BeeldBestand(-1), QStringLiteral("/data/partij/tulp.jpg"));
    EXPECT_EQ(fx.beeldbank.Get_BeeldBestandVanBeeldID(QStringLiteral("GEEN")), QString());
}

// Links two pictures to one product and deletes one through the photo book. The link has to vanish
// from the list that was already open, and the other one has to stay.
TEST(DMBeelden, DeletingAPictureRemovesItsProductLinks)
{
    testsupport::TestDM fx;
    beeld(fx, 1, QStringLiteral("ROOS"));
    beeld(fx, 2, QStringLiteral("TULP"));
    // Both places of %1 are filled by the one arg call, so the picture number also serves as
    // sequence number.
    for (int beeldNummer : {1, 2})
        fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, %1, 'N', %1)").arg(beeldNummer));
    fx.beeldbank.ProductBeeldenOpenen(10, 0);
    fx.beeldbank.BeeldenOpenen(false, 0);
    // The arguments are the picture and then the product. Checking it beforehand shows that the
    // link existed and that the later false comes from the deletion.
    EXPECT_TRUE(fx.beeldbank.BeeldGekoppeldAanProduct(1, 10));

    ASSERT_TRUE(fx.beeldbank.beelden().locate(QStringLiteral("BEELDID"), QStringLiteral("ROOS")));
    fx.beeldbank.beelden().del();

    EXPECT_FALSE(fx.beeldbank.BeeldGekoppeldAanProduct(1, 10));
    EXPECT_TRUE(fx.beeldbank.BeeldGekoppeldAanProduct(2, 10));
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDEN where NUMMER = 1")), 0);
    // The list is not reopened here, so the deletion itself must have brought it up to date.
    EXPECT_EQ(fx.beeldbank.productBeelden().recordCount(), 1);
}

// The product window's list of a product's pictures comes as a model: a link
// whose picture left the photo book says so, and the window hears each move
// to another picture while it lives.
TEST(DMBeelden, TheProductPicturesModelShowsALinkWithoutItsPicture)
{
    testsupport::TestDM fx;
    beeld(fx, 1, QStringLiteral("ROOS"), QStringLiteral("BESCHRIJVING"), QStringLiteral("'Rode roos'"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 1, 'J', 1)"));
    // No picture 9 exists: this is the link whose picture is gone.
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 9, 'N', 2)"));
    fx.beeldbank.ProductBeeldenOpenen(10, 0);
    fx.beeldbank.ProductBeeldenOpVolgnummer();

    // Declared after the fixture and therefore destroyed before it, while the datasets behind the
    // model still exist.
    QObject eigenaar;
    QAbstractItemModel *model = fx.beeldbank.ProductFotosModel(&eigenaar);
    QStringList titels;
    for (int kolom = 0; kolom < model->columnCount(); ++kolom)
        titels << model->headerData(kolom, Qt::Horizontal).toString();
    EXPECT_EQ(titels, (QStringList{QStringLiteral("n"), QStringLiteral("Beeldcode"), QStringLiteral("Beschrijving"), QStringLiteral("Account"),
                                   QStringLiteral("Standaard in EAB"), QStringLiteral("Volledigebestandsnaam")}));
    ASSERT_EQ(model->rowCount(), 2);
    // Texts are trimmed because a stored code may be padded with blanks.
    const auto tekst = [model](int rij, int kolom) { return model->index(rij, kolom).data().toString().trimmed(); };
    EXPECT_EQ(tekst(0, 1), QStringLiteral("ROOS"));
    EXPECT_EQ(tekst(0, 2), QStringLiteral("Rode roos"));
    EXPECT_EQ(tekst(1, 1), QStringLiteral("?"));
    // The number of the missing picture appears in the description, so that the link can still be
    // recognised.
    EXPECT_EQ(tekst(1, 2), QStringLiteral("beeldnummer niet gevonden: 9"));
    EXPECT_EQ(tekst(1, 5), QStringLiteral("?"));

    // Declared outside the block below, because it is read again after the window has gone.
    QStringList gehoord;
    {
        QObject venster;
        fx.beeldbank.VolgHuidigProductBeeld(&venster, [&] { gehoord << QString::number(fx.beeldbank.HuidigProductBeeld()->beeld); });
        // Position 2 is the second link, picture 9. The callback reads the current picture itself,
        // so the move must be complete when it is called.
        fx.beeldbank.NaarProductBeeldPositie(2);
        EXPECT_EQ(gehoord, QStringList{QStringLiteral("9")});
    }
    // Gone with its window: nothing is called any more.
    fx.beeldbank.NaarEersteProductBeeld();
    // Still one entry: the move back to the first picture came after the window was destroyed.
    EXPECT_EQ(gehoord, QStringList{QStringLiteral("9")});
}

// A picture taken over into another account is stored whole under a new
// number, or, refused by the database, not at all: the action stops naming
// the account.
TEST(DMBeelden, APictureTakenOverIsStoredWholeOrNotAtAll)
{
    testsupport::TestDM fx;
    // The database refuses one code.
    fx.dm.ExecSQL(QStringLiteral("alter table BEELDEN add constraint GEEN_OVERNAME check (BEELDID <> 'WEIGER')"));
    fx.beeldbank.BeeldenOpenen(false, 0);
    const QDateTime nu(QDate(2026, 12, 1), QTime(9, 30));
    // Designated initialisers must follow the order in which the members are declared, so a new
    // member has to be put in at its own place.
    imagebank::BoekBeeld overname{.beeldId = QStringLiteral("OVER1"),
                                  .beschrijving = QStringLiteral("Tulp"),
                                  .productcode = QStringLiteral("1234567"),
                                  .soort = QStringLiteral("S"),
                                  .hergebruiken = QStringLiteral("J"),
                                  .bestand = QStringLiteral("t.jpg"),
                                  .fotoType = 6,
                                  .tijdstempel = nu,
                                  .geldigVanaf = QDateTime(nu.date(), QTime(0, 0)),
                                  .geldigTotEnMet = QDateTime(QDate(2027, 12, 1), QTime(0, 0)),
                                  .beeldbank = QStringLiteral("F"),
                                  .account = 1,
                                  .accountOmschrijving = {}};
    fx.beeldbank.BeeldOvernemen(overname);
    // The select has no condition and relies on this being the only picture. A column that was not
    // stored would be null and make the whole text null, so one comparison covers them all.
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select trim(BEELDID) || '|' || BESCHRIJVING || '|' || PRODUCTCODE || '|' || SOORT || '|' || "
                                                "HERGEBRUIKEN || '|' || BESTAND || '|' || FOTOTYPE || '|' || BEELDBANK || '|' || ACCOUNT || '|' || "
                                                "cast(GELDIG_VANAF as date) || '|' || cast(GELDIG_TOTENMET as date) from BEELDEN")),
              QStringLiteral("OVER1|Tulp|1234567|S|J|t.jpg|6|F|1|2026-12-01|2027-12-01"));

    overname.beeldId = QStringLiteral("WEIGER");
    fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.beeldbank.BeeldOvernemen(overname); }));
    ASSERT_FALSE(fx.dialogs.texts().isEmpty());
    // Only the last message is compared, since others may come before it; this one names the
    // account by its description.
    EXPECT_EQ(fx.dialogs.texts().last(), QStringLiteral("Fout bij bewaren van beeld in account FloraHolland"));
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDEN")), 1);
    // The photo book must count one picture too: the refused row may not remain in the dataset.
    EXPECT_EQ(fx.beeldbank.AantalBeelden(), 1);
}

// Reads the flag with a direct query after each step, which tells a change in the dataset apart
// from one in the database.
TEST(DMBeelden, TheStandardFlagOfAProductPictureIsStoredWithThePost)
{
    testsupport::TestDM fx;
    beeld(fx, 1, QStringLiteral("ROOS"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 1, 'N', 3)"));
    fx.beeldbank.ProductBeeldenOpenen(10, 0);
    platform::Dataset *ds = &fx.beeldbank.productBeelden();
    const QString opgeslagen = QStringLiteral("select STANDAARD from PRODUCT_BEELDEN where PRODUCT = 10 and VOLGNR = 3");

    // A cancelled change leaves the database as it was.
    ds->edit();
    ds->fieldByName(QStringLiteral("STANDAARD")).setAsString(QStringLiteral("J"));
    // Between edit and post the database still has N, although the dataset already holds J.
    EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("N"));
    ds->cancel();
    EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("N"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("STANDAARD")).asString(), QStringLiteral("N"));

    // A posted change is stored, and nothing stays pending in the read-only set.
    ds->edit();
    ds->fieldByName(QStringLiteral("STANDAARD")).setAsString(QStringLiteral("J"));
    ds->post();
    EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("J"));
    // The post writes the link itself, so the dataset must not keep the change as something still
    // to be saved.
    EXPECT_EQ(ds->changeCount(), 0);
    // Reading the list again shows that the J comes from the database and not from what was left
    // in memory.
    fx.beeldbank.ProductBeeldenVerversen();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("STANDAARD")).asString(), QStringLiteral("J"));
}

// Showing a product's pictures must not make folders or ask anything: the
// full file name is computed while a grid paints.
TEST(DMBeelden, TheFullFileNameOnlyComputes)
{
    testsupport::TestDM fx;
    QTemporaryDir basis;
    // Three levels of the path are missing, so a folder made by accident is certain to be noticed.
    const QString fotoMap = basis.filePath(QStringLiteral("nog/niet/gemaakt"));
    zetInstelling(fx, "DIR2", fotoMap);
    beeld(fx, 1, QStringLiteral("ROOS"), QStringLiteral("BESTAND, HERGEBRUIKEN"), QStringLiteral("'roos.jpg', 'J'"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, 1, 'J', 1)"));
    fx.dialogs.clear();

    fx.beeldbank.ProductBeeldenOpenen(10, 0);
    // The name is complete although the folder does not exist; reading the field is what makes the
    // module compute it.
    EXPECT_EQ(fx.beeldbank.productBeelden().fieldByName(QStringLiteral("Volledigebestandsnaam")).asString(),
              fotoMap + QStringLiteral("/roos.jpg"));
    EXPECT_FALSE(QFileInfo::exists(fotoMap));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
}

// The reset deletes every account before it rebuilds them: when a step fails,
// nothing of it may stay behind.
TEST(DMBeelden, AFailedAccountResetLeavesEverythingAsItWas)
{
    testsupport::TestDM fx;
    // This login marks the old row: the reset would replace it, so finding it again proves that
    // the deletion was undone.
    fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set LOGIN = 'eigen' where NUMMER = 1"));
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING) values (4, 'Zuid')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, BEELDBANKACCOUNT) values (1, 4)"));
    fx.dm.ExecSQL(QStringLiteral("create exception GEEN_PLANTION 'Plantion geweigerd'"));
    // The trigger refuses only account 2. The reset has then already deleted the accounts, which
    // is the moment when a missing rollback would show.
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_PLANTION for BEELDBANK_ACCOUNTS before insert as begin "
                                 "if (new.NUMMER = 2) then exception GEEN_PLANTION; end"));
    // Both datasets are read again, because the account and the address were added past them and
    // the reset has to start from the stored state.
    fx.beeldbank.accounts().refresh();
    fx.dm.cdsNAW->refresh();
    fx.dialogs.answerYes();

    // The returned value is not used; the outcome is judged by the rows, the datasets and the
    // messages.
    platform::voerBewaaktUit([&] { fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs); });

    EXPECT_EQ(accountRij(fx, 1), QStringLiteral("FloraHolland|F|-|eigen|-"));
    EXPECT_EQ(accountRij(fx, 4), QStringLiteral("Zuid|-|-|-|-"));
    // Three accounts as before: 1, 2 and the added 4. The address in the next check must still
    // refer to 4.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDBANK_ACCOUNTS")), 3);
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select BEELDBANKACCOUNT from NAW where NUMMER = 1")), 4);
    // The datasets show the stored state again, with nothing pending.
    EXPECT_EQ(fx.beeldbank.accounts().recordCount(), 3);
    EXPECT_EQ(fx.beeldbank.accounts().changeCount(), 0);
    EXPECT_EQ(fx.dm.cdsAlginst->changeCount(), 0);
    EXPECT_TRUE(fx.beeldbank.beelden().active());
    // The refused save was reported once, after the rollback, with the
    // database's reason; nothing after it claims accounts were made.
    std::vector<ScriptedDialogs::Question> meldingen;
    // The reset question itself is left out, so that only what was told to the user is counted.
    for (const ScriptedDialogs::Question &v : fx.dialogs.questions())
        if (v.kind != ScriptedDialogs::Kind::Ask)
            meldingen.push_back(v);
    // Asserted because front() on an empty list is undefined; the texts are shown to explain a
    // wrong count.
    ASSERT_EQ(meldingen.size(), 1u) << fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(meldingen.front().kind, ScriptedDialogs::Kind::Warning);
    EXPECT_EQ(meldingen.front().text,
              QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsBBAccounts"));
    EXPECT_TRUE(meldingen.front().detail.contains(QStringLiteral("Plantion geweigerd")));
}

// The grower asked for the reset: a commit the database refuses reaches him
// with its reason, and the accounts stay as they were.
TEST(DMBeelden, ARefusedCommitOfTheAccountResetIsToldWithItsReason)
{
    testsupport::TestDM fx;
    // The login must be in place before the trigger exists, since from then on every commit
    // without it is refused.
    fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set LOGIN = 'eigen' where NUMMER = 1"));
    fx.dm.ExecSQL(QStringLiteral("create exception GEEN_RESET 'Reset geweigerd'"));
    // The trigger runs at commit, so the separate steps of the reset succeed and only the end
    // fails. "is distinct from" also catches a login that is null, for which an ordinary
    // comparison would be neither true nor false.
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_RESET on transaction commit as begin "
                                 "if (exists(select 1 from BEELDBANK_ACCOUNTS where NUMMER = 1 and LOGIN is distinct from "
                                 "'eigen')) then exception GEEN_RESET; end"));
    fx.beeldbank.accounts().refresh();
    fx.dialogs.answerYes();

    platform::voerBewaaktUit([&] { fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs); });

    const QStringList fouten = fx.dialogs.texts(ScriptedDialogs::Kind::Error);
    ASSERT_EQ(fouten.size(), 1) << fx.dialogs.texts().join(u'|').toStdString();
    // Only the beginning is fixed; the reason given by the database follows it and is checked
    // separately.
    EXPECT_TRUE(fouten.first().startsWith(QStringLiteral("Databaseopdracht mislukt: Beeldbankaccounts RESET niet opgeslagen: ")))
        << fouten.first().toStdString();
    EXPECT_TRUE(fouten.first().contains(QStringLiteral("Reset geweigerd"))) << fouten.first().toStdString();
    // Fields count from 0 in section, so 3 is the login after description, image bank and EAN.
    EXPECT_EQ(accountRij(fx, 1).section(u'|', 3, 3), QStringLiteral("eigen"));
    EXPECT_EQ(fx.beeldbank.accounts().changeCount(), 0);
}

// Gives five notes the same two pictures, one uploaded and one not. Notes 3, 4 and 5 each miss one
// condition: too old, already sent, no message.
TEST(DMBeelden, PicturesNotUploadedOfRecentUnsentNotes)
{
    testsupport::TestDM fx;
    struct Nota {
        int nummer;
        const char *aangemaakt;
        const char *verzonden;
        const char *bericht;
    };
    for (const Nota &n : {Nota{1, "CURRENT_DATE", "null", "'UNH'"}, Nota{2, "CURRENT_DATE - 1", "null", "'UNH'"},
                          Nota{3, "CURRENT_DATE - 3", "null", "'UNH'"}, Nota{4, "CURRENT_DATE", "CURRENT_TIMESTAMP", "'UNH'"},
                          Nota{5, "CURRENT_DATE", "null", "null"}}) {
        fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, VERZONDEN, BERICHT) values (%1, %2, %3, %4)")
                          .arg(n.nummer)
                          .arg(QString::fromLatin1(n.aangemaakt), QString::fromLatin1(n.verzonden), QString::fromLatin1(n.bericht)));
        // The lot gets the number of its note, so the pictures below can be linked with that same
        // number.
        fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (%1, %1)").arg(n.nummer));
        fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'NIEUW')").arg(n.nummer));
        fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 2, 'KLAAR')").arg(n.nummer));
    }
    beeld(fx, 1, QStringLiteral("NIEUW"));
    beeld(fx, 2, QStringLiteral("KLAAR"), QStringLiteral("UPLOADED"), QStringLiteral("CURRENT_TIMESTAMP"));
    // Notes 1 and 2: unsent, with a message, made within the last two days.
    EXPECT_EQ(fx.beeldbank.AantalBeeldenNietGeupload(), 2);
}

// The standard flag of a product's picture, posted in the product pictures'
// grid, goes onto the link read; a link another workstation removed since is
// refused with that, and nothing is written.
TEST(DMBeelden, TheStandardFlagOfALinkAnotherWorkstationRemovedIsRefused)
{
    struct Geval {
        const char *ander; // "": nobody else wrote
        QString opgeslagen;
    };
    // Both links start with J. Without interference only picture 1 changes to N; after the removal
    // only the untouched link of picture 2 is left.
    const Geval gevallen[] = {
        {"", QStringLiteral("1:N 2:J")},
        {"delete from PRODUCT_BEELDEN where PRODUCT = 10 and BEELD = 1", QStringLiteral("2:J")},
    };
    for (const Geval &g : gevallen) {
        // A new database per case, because the second case removes a link that the first one
        // needs.
        testsupport::TestDM fx;
        beeld(fx, 1, QStringLiteral("ROOS"));
        beeld(fx, 2, QStringLiteral("TULP"));
        for (int beeldNummer : {1, 2})
            fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (10, %1, 'J', %1)").arg(beeldNummer));
        fx.beeldbank.ProductBeeldenOpenen(10, 0);
        platform::Dataset &ds = fx.beeldbank.productBeelden();
        ASSERT_TRUE(ds.locate(QStringLiteral("BEELD"), 1));
        // The removal comes after opening, so the dataset still holds the link and lets it be
        // edited; only the post can find out.
        if (*g.ander)
            fx.dm.ExecSQL(QString::fromLatin1(g.ander));
        ds.edit();
        ds.fieldByName(QStringLiteral("STANDAARD")).setAsString(QStringLiteral("N"));
        if (*g.ander) {
            try {
                // The post must throw. The message names the table and the key of the link, so the
                // user knows which change was lost.
                ds.post();
                ADD_FAILURE() << "bewaard op een verwijderde koppeling";
            } catch (const platform::RijGewijzigdElders &geweigerd) {
                EXPECT_EQ(geweigerd.tekst(), QStringLiteral("Het record PRODUCT_BEELDEN (PRODUCT 10, BEELD 1) is intussen door een ander verwijderd. "
                                                             "Uw wijziging is niet opgeslagen."));
            }
        } else {
            ds.post();
        }
        // Read after both outcomes: a refused post must not have put the removed link back or
        // touched the other one.
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select BEELD || ':' || STANDAARD r from PRODUCT_BEELDEN "
                                                    "where PRODUCT = 10 order by BEELD)")),
                  g.opgeslagen)
            << g.ander;
    }
}
