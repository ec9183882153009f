// Numbers by GLN and the buyer by EAN, where the code lists meet the main
// database's grower rows and buyers.
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

namespace {

// The tests compare whole message lists, so this text has to match to the letter. arg() puts the
// GLN or EAN that was looked up in place of %1; the grower lookup and the buyer lookup are both
// expected to give this same text.
const QString onbepaald = QStringLiteral(
    "Let op! Kwekernummer onbepaald. Het EAN (%1) nummer komt niet voor in de VBN-datalijsten, en ook in de NAW-tabel.");

// The central data module and the code-list module side by side.
struct BeideModules {
    // Given a database, the central module is built on it, so a test can change the schema first;
    // without one, TestDM is built with its own defaults. The pointer is only borrowed.
    explicit BeideModules(testsupport::TestDatabase *hoofdDatabase = nullptr)
        : hoofd(hoofdDatabase ? std::make_unique<testsupport::TestDM>(*hoofdDatabase) : std::make_unique<testsupport::TestDM>())
        , vbn(hoofd->dm, hoofd->dialogs)
    {
    }
    // Counts in the table itself, so a hidden buyer counts too, which the filtered cdsKopers would
    // leave out.
    int aantalKopers() { return hoofd->dm.Get_IntValue(QStringLiteral("select count(*) from KOPERS")); }

    // Must stay declared before vbn: members are built in the order of declaration, and the
    // constructor of vbn already uses hoofd->dm and hoofd->dialogs. In reverse order it would
    // follow an empty pointer.
    std::unique_ptr<testsupport::TestDM> hoofd;
    VbnModule vbn;
};

} // namespace

// Walks one GLN through each place a grower number can come from, and checks for each whether the
// "onbepaald" message appears. The number and the message are separate results: a number can be
// found and the message still be shown.
TEST(VBNKwekernummer, ChainOfParticipantsCompaniesAndGrowerRows)
{
    BeideModules m;
    m.hoofd->dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, EAN) values (1, 777, '8799999999991')"));
    // The row went in by SQL, past the dataset, so cdsNAW is reloaded before anything is looked
    // up.
    m.hoofd->dm.cdsNAW->refresh();
    m.vbn.start();
    struct Geval {
        const char *gln;
        int nummer;
        bool melding;
    };
    // The codes known only by an Aalsmeer or a Plantion number return 1808 and 4127 and still
    // raise the message. 8700000000000 returns 0 with the message, while "?" returns 0 in silence.
    for (const Geval &g : {Geval{"8712043000009", 2417, false}, // participant's FloraHolland number
                           Geval{"8713387000007", 3105, false}, // company's administration number
                           Geval{"8799999999991", 777, false},  // the grower's own row
                           Geval{"8721832000007", 1808, true},  // Aalsmeer number only
                           Geval{"8721519000009", 4127, true},  // Plantion number only
                           Geval{"8700000000000", 0, true},     // nowhere
                           Geval{"?", 0, false}}) {
        // The texts pile up across calls, so without this a message from the case before would
        // count against this one.
        m.hoofd->dialogs.clear();
        const QString gln = QString::fromLatin1(g.gln);
        EXPECT_EQ(m.vbn.dm.relaties().GetKwekernummerBijGLN(gln, m.hoofd->dialogs), g.nummer) << g.gln;
        const QStringList verwacht = g.melding ? QStringList{onbepaald.arg(gln)} : QStringList{};
        EXPECT_EQ(m.hoofd->dialogs.texts(), verwacht) << g.gln;
    }
    // The numbers of the separate auctions can also be asked for directly. The last code has an
    // administration number, 3105 above, but no Plantion number, and so gives 0.
    EXPECT_EQ(m.vbn.dm.relaties().GetVBAKwekernummer(QStringLiteral("8721832000007")), 1808);
    EXPECT_EQ(m.vbn.dm.relaties().GetPlantionKwekernummer(QStringLiteral("8714552000006")), 512);
    EXPECT_EQ(m.vbn.dm.relaties().GetPlantionKwekernummer(QStringLiteral("8713387000007")), 0);
}

// Three kinds of input that find no buyer, each with its own outcome: a blank EAN leaves the
// caller's variables alone, "?" fills in a placeholder, and an unknown EAN clears both and gives a
// message.
TEST(VBNKoper, UnknownAndEmptyEan)
{
    BeideModules m;
    m.vbn.start();
    // Start values that no lookup here returns, so that it shows whether the call wrote to its
    // output parameters.
    int nummer = 5;
    QString naam = QStringLiteral("vorige");
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral(" "), nummer, naam, m.hoofd->dialogs);
    EXPECT_EQ(nummer, 5);
    EXPECT_EQ(naam, QStringLiteral("vorige"));
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("?"), nummer, naam, m.hoofd->dialogs);
    EXPECT_EQ(nummer, 0);
    EXPECT_EQ(naam, QStringLiteral("[onbekende koper]"));
    EXPECT_TRUE(m.hoofd->dialogs.questions().empty());

    // The name still holds the placeholder from the call before, so the empty name expected here
    // shows that it was overwritten. No row may be added to KOPERS for an EAN that is found
    // nowhere.
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("8700000000000"), nummer, naam, m.hoofd->dialogs);
    EXPECT_EQ(nummer, 0);
    EXPECT_EQ(naam, QString());
    EXPECT_EQ(m.hoofd->dialogs.texts(), QStringList{onbepaald.arg(QStringLiteral("8700000000000"))});
    EXPECT_EQ(m.aantalKopers(), 0);
}

// The first lookup takes the buyer from the code lists and stores it; the second has to find that
// stored row, return the same number and name, and add and announce nothing.
TEST(VBNKoper, ABuyerKnownToTheCodeListsIsAddedOnce)
{
    BeideModules m;
    m.vbn.start();
    for (int keer = 1; keer <= 2; ++keer) {
        m.hoofd->dialogs.clear();
        int nummer = 0;
        QString naam;
        m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("8712043000009"), nummer, naam, m.hoofd->dialogs);
        EXPECT_EQ(nummer, 2417);
        EXPECT_EQ(naam, QStringLiteral("Bloemenexport Van der Meer"));
        const QStringList verwacht = keer == 1 ? QStringList{QStringLiteral("Nieuwe koper toegevoegd aan koperstabel.\n nr: 2417\nnaam: Bloemenexport Van der Meer")}
                                               : QStringList{};
        EXPECT_EQ(m.hoofd->dialogs.texts(ScriptedDialogs::Kind::Message), verwacht) << keer;
        EXPECT_EQ(m.aantalKopers(), 1);
    }
    // The row gets its own NUMMER 1, while the lookup returned 2417, which is stored as FH_ADM_NR.
    // In SQL, joining with a NULL gives NULL, so the match also proves that all five columns are
    // filled.
    EXPECT_EQ(m.hoofd->dm.Get_StrValue(QStringLiteral("select NUMMER || '|' || NAAM || '|' || EAN_CODE || '|' || FH_ADM_NR || '|' || ZICHTBAAR from KOPERS")),
              QStringLiteral("1|Bloemenexport Van der Meer|8712043000009|2417|J"));
}

// The buyer is already in KOPERS but hidden. The lookup must see past the filter, make that row
// visible and use its data, not add a second row from the code lists.
TEST(VBNKoper, AHiddenBuyerIsShownAgainNotAddedTwice)
{
    BeideModules m;
    m.hoofd->dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) "
                                       "values (7, 'Van der Meer (oud)', '8712043000009', 99, 'N')"));
    m.hoofd->dm.cdsKopers->refresh();
    // Without the filter the hidden row would be in plain view and the test would prove nothing,
    // hence an ASSERT.
    ASSERT_TRUE(m.hoofd->dm.cdsKopers->filtered());
    m.vbn.start();

    int nummer = 0;
    QString naam;
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("8712043000009"), nummer, naam, m.hoofd->dialogs);
    // 99 is the stored row's FH_ADM_NR: neither its NUMMER 7 nor the 2417 that the code lists hold
    // for this EAN. The name is the stored one as well.
    EXPECT_EQ(nummer, 99);
    EXPECT_EQ(naam, QStringLiteral("Van der Meer (oud)"));
    EXPECT_TRUE(m.hoofd->dialogs.questions().empty());
    EXPECT_EQ(m.aantalKopers(), 1);
    EXPECT_EQ(m.hoofd->dm.Get_StrValue(QStringLiteral("select ZICHTBAAR from KOPERS where NUMMER = 7")), QStringLiteral("J"));
    // The filter has to be on again afterwards, and the row now passes it because ZICHTBAAR went
    // from N to J.
    EXPECT_TRUE(m.hoofd->dm.cdsKopers->filtered());
    EXPECT_EQ(m.hoofd->dm.cdsKopers->recordCount(), 1);
}

// The company name has 65 characters and the stored buyer name keeps the first 40, so it ends in
// "Plantengrooth". The cut must happen before saving, without a warning to the user.
TEST(VBNKoper, ALongCompanyNameIsCutToTheBuyerColumn)
{
    BeideModules m;
    const QString lang = QStringLiteral("Internationale Bloemen- en Plantengroothandel Oost-Nederland B.V.");
    m.vbn.vbn.exec(QStringLiteral("insert into BEDRIJFSCODE (BEDRIJFSCODE, BEDRIJFSNAAM, FH_ADMINNR, ENTRY_DATE) "
                                  "values ('8799999999984', '%1', 4242, '2000-01-01')").arg(lang));
    m.vbn.start();
    int nummer = 0;
    QString naam;
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("8799999999984"), nummer, naam, m.hoofd->dialogs);
    EXPECT_EQ(nummer, 4242);
    EXPECT_EQ(m.hoofd->dm.Get_StrValue(QStringLiteral("select NAAM from KOPERS where EAN_CODE = '8799999999984'")), lang.left(40));
    EXPECT_TRUE(m.hoofd->dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty());
}

// When saving fails, the user gets the warning about saving and not the message that a buyer was
// added.
TEST(VBNKoper, ABuyerTheDatabaseRefusesIsNotAnnounced)
{
    testsupport::TestDatabase hoofdDatabase;
    // The buyer would be stored with FH_ADM_NR 2417, which breaks this check, so the database
    // refuses the insert. The constraint is added before BeideModules builds its data module on
    // this database.
    QSqlQuery(hoofdDatabase.connection()).exec(QStringLiteral("alter table KOPERS add constraint CHK_TEST_KOPERS check (FH_ADM_NR < 0)"));
    BeideModules m(&hoofdDatabase);
    m.vbn.start();
    int nummer = 0;
    QString naam;
    m.vbn.dm.relaties().GetKoperBijEAN(QStringLiteral("8712043000009"), nummer, naam, m.hoofd->dialogs);
    // Exactly one warning, ending in the name of the dataset that could not be saved. The table
    // stays empty, so nothing of the refused buyer is left.
    EXPECT_EQ(m.hoofd->dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsKopers")});
    EXPECT_TRUE(m.hoofd->dialogs.texts(ScriptedDialogs::Kind::Message).isEmpty());
    EXPECT_EQ(m.aantalKopers(), 0);
}
