// The grower records rebuilt from the settings, the grower-record window's
// closing questions, and the folder choice's rules.
#include "core/database/dmalg.h"
#include "core/forms/fdirbox.h"
#include "core/forms/frmnawbeheer.h"
#include "core/forms/nawresetten.h"
#include "core/settings/mapkeuze.h"
#include "core/auctions/nawbeheer.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"

#include <QAction>
#include <QFile>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// Seeds two growers still named Oud and gives the settings another name, place and phone, so a
// rebuild from ALGINST shows in each column that is compared. The statements go to the database
// and not through the datasets, hence the two refreshes at the end.
void tweeKwekers(testsupport::TestDM &fx)
{
    // The two rows differ in grower number and auction code, and their numbers run against the
    // NUMMER keys: ordered by KWEKER, 77 comes before 1234.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (1, 1234, '03', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (2, 77, '06', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set NAAM = 'Kwekerij de Tulp', WOONPLAATS = 'Lisse', TELEFOON1 = '0252-123456'"));
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    fx.dm.DatasetVerversen(fx.dm.cdsNAW);
}

} // namespace

// With a yes to each question the reset keeps the pair of grower number and auction code of each
// row and replaces the rest with the settings.
TEST(NAWBeheer, ResetMakesOneRowPerGrowerNumberFromTheSettings)
{
    testsupport::TestDM fx;
    tweeKwekers(fx);
    TDMAlg alg{fx.dm};
    // The own grower numbers are loaded after the rows are seeded and before the reset, which
    // receives them through alg.
    alg.VulEigenKwekernummers();
    // One yes for each of the three questions; a no at any of them ends the reset, as the next
    // test shows.
    fx.dialogs.answerYes().answerYes().answerYes();
    EXPECT_TRUE(NAWResetten(fx.dm, alg, fx.dialogs));
    // Each row is folded into one string, so its five columns are compared together. In SQL a null
    // makes the whole concatenation null, so a column left unfilled fails here too.
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER || '/' || VEILINGCODE || '/' || NAAM || '/' || PLAATS || '/' || TEL1 "
                                      "from NAW order by KWEKER")),
              (QStringList{QStringLiteral("77/06/Kwekerij de Tulp/Lisse/0252-123456"),
                           QStringLiteral("1234/03/Kwekerij de Tulp/Lisse/0252-123456")}));
    // The questions are recorded in the same list, so the closing message has to be the last text,
    // not the only one.
    EXPECT_EQ(fx.dialogs.texts().last(), QStringLiteral("De gegevens zijn vernieuwd"));
}

// Runs the reset three times and refuses one question later each time; nee is the number of yes
// answers given before the no.
TEST(NAWBeheer, ResetStopsAtEveryNo)
{
    for (int nee = 0; nee < 3; ++nee) {
        // A fresh database and dialog script for each round, so that rows or answers left over
        // from one refusal cannot reach the next.
        testsupport::TestDM fx;
        tweeKwekers(fx);
        TDMAlg alg{fx.dm};
    alg.VulEigenKwekernummers();
        // For nee = 2 the script becomes yes, yes, no: the last question is the one refused.
        for (int i = 0; i < nee; ++i)
            fx.dialogs.answerYes();
        fx.dialogs.answerNo();
        EXPECT_FALSE(NAWResetten(fx.dm, alg, fx.dialogs));
        // The table keeps its rows, none doubled.
        EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from NAW order by NUMMER")),
                  (QStringList{QStringLiteral("Oud"), QStringLiteral("Oud")}))
            << nee;
    }
}

// Rejects the window twice over one unsaved change: Cancel has to leave the row in edit state, so
// the second attempt meets the same change and asks again, and No then drops it.
TEST(NAWBeheer, ClosingWithChangesAsksAndCancelKeepsThem)
{
    testsupport::TestDM fx;
    tweeKwekers(fx);
    TDMAlg alg{fx.dm};
    alg.VulEigenKwekernummers();
    TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
    platform::Dataset *naw = fx.dm.cdsNAW;
    // The change is made on the data module's dataset and not typed in the form; the window asks
    // about it all the same.
    naw->edit();
    naw->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Nieuw"));
    fx.dialogs.answerCancel();
    venster.reject();
    EXPECT_TRUE(naw->editing());
    fx.dialogs.answerNo();
    venster.reject();
    EXPECT_FALSE(naw->editing());
    // The same question once for each reject; a single entry would mean that Cancel had already
    // ended the edit.
    EXPECT_EQ(fx.dialogs.texts(), (QStringList{QStringLiteral("Wijzigingen bewaren?"), QStringLiteral("Wijzigingen bewaren?")}));
    // Read back with a query and not from the dataset, so a name that was posted after all would
    // show up as Nieuw.
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from NAW where NUMMER = 1")), QStringList{QStringLiteral("Oud")});
}

namespace {

// Presses the first control with exactly this caption, looking at the toolbar's actions before the
// push buttons. That one helper serves both the navigator signs such as "+" and the OK button.
void klik(TfrmNAWBeheer &venster, const QString &tekst)
{
    // The window must have a toolbar, because the result of findChild is used at once; with more
    // than one toolbar only the first found is searched.
    for (QAction *actie : venster.findChild<QToolBar *>()->actions())
        if (actie->text() == tekst)
            return actie->trigger();
    for (QPushButton *knop : venster.findChildren<QPushButton *>())
        if (knop->text() == tekst)
            return knop->click();
    // FAIL leaves this helper only. The calling test is marked as failed but goes on with the
    // button unpressed, so later failures may follow from this one.
    FAIL() << tekst.toStdString();
}

} // namespace

// Goes through the whole window by keyboard and buttons, starting without any grower, and then
// reads both the stored rows and what the list displays.
TEST(NAWBeheer, AGrowerIsAddedThroughTheWindowOnANewDatabase)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
    venster.show();
    for (const auto &[naam, kweker, veiling] : {std::tuple{"Kwekerij de Tulp", "4711", "FloraHolland"},
                                                std::tuple{"Tulp Plantion", "815", "Plantion"}}) {
        // The order matters for each grower: "+" starts the row, the fields fill it and "✓" posts
        // it before the next "+".
        klik(venster, QStringLiteral("+"));
        // The grower number is typed into the combo's own line edit, while the auction is chosen
        // by its name under the caption "Voor Veiling".
        QTest::keyClicks(venster.cbKweker->lineEdit(), QString::fromLatin1(kweker));
        testsupport::kies(venster, QStringLiteral("Voor Veiling"), QString::fromLatin1(veiling));
        QTest::keyClicks(venster.findChild<QLineEdit *>(QStringLiteral("NAAM")), QString::fromLatin1(naam));
        klik(venster, QStringLiteral("✓"));
    }
    // Both rows were posted by their own "✓", so OK has nothing left to ask or to warn about.
    klik(venster, QStringLiteral("OK"));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Each row has its own key from the sequence.
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER || '/' || NAAM from NAW order by NUMMER")),
              (QStringList{QStringLiteral("4711/Kwekerij de Tulp"), QStringLiteral("815/Tulp Plantion")}));
    // Two distinct keys for two rows; a key used twice would give 1, and null keys are not
    // counted.
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(distinct NUMMER) from NAW")), QStringList{QStringLiteral("2")});
    // The list shows the Dutch titles, never the column names or the secrets.
    QStringList titels;
    // The titles come from the model's header data, the same source the table view draws its
    // header from.
    for (int k = 0; k < venster.dbgNAW->model()->columnCount(); ++k)
        titels << venster.dbgNAW->model()->headerData(k, Qt::Horizontal).toString();
    EXPECT_TRUE(titels.contains(QStringLiteral("Kwekernummer")));
    EXPECT_TRUE(titels.contains(QStringLiteral("Postkode")));
    // contains compares whole entries and minds the case, so the title Kwekernummer does not count
    // as the column name KWEKER.
    for (const char *naam : {"NUMMER", "KWEKER", "VEILINGCODE", "PC", "TEL1", "CLIENT_SECRET", "API_KEY"})
        EXPECT_FALSE(titels.contains(QString::fromLatin1(naam))) << naam << " in " << titels.join(QLatin1Char('|')).toStdString();
    // Each title reads whole at the default width.
    const QHeaderView *kop = venster.dbgNAW->horizontalHeader();
    // sectionSizeHint is the width a header section needs for its title, so a smaller section
    // would cut the title off.
    for (int k = 0; k < kop->count(); ++k)
        EXPECT_GE(kop->sectionSize(k), kop->sectionSizeHint(k)) << titels.value(k).toStdString();
}

// A grower who never thinks of "+" types into the empty form and presses OK:
// the row gets its key and is stored, on the list's first and later rows alike.
TEST(NAWBeheer, AGrowerTypedIntoTheEmptyFormIsStoredOnOk)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    {
        // The window lives in an inner block, so the stored row and the list of own growers are
        // checked after it has been destroyed.
        TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
        venster.show();
        testsupport::typ(venster, QStringLiteral("Kwekernummer"), QStringLiteral("4711"));
        testsupport::kies(venster, QStringLiteral("Voor Veiling"), QStringLiteral("FloraHolland"));
        testsupport::typ(venster, QStringLiteral("Naam"), QStringLiteral("Kwekerij de Tulp"));
        testsupport::klik(venster, QStringLiteral("OK"));
        // A refused row would keep the window open; the recorded dialog texts then tell the reason
        // in the failure message.
        EXPECT_FALSE(venster.isVisible()) << fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The condition NUMMER > 0 passes over a row whose key is null or zero, so a row stored
    // without a real key leaves the result empty. The auction was chosen by name, yet code 03 is
    // what gets stored.
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER || '/' || VEILINGCODE || '/' || NAAM from NAW where NUMMER > 0")),
              QStringList{QStringLiteral("4711/03/Kwekerij de Tulp")});
    // The grower number is offered at once.
    ASSERT_EQ(alg.EigenKwekernummers.size(), 1);
    // The test itself never calls VulEigenKwekernummers, and alg was built while no grower
    // existed, so the list must have been filled by way of the window.
    EXPECT_EQ(alg.EigenKwekernummers.first().kwekernummer.toInt(), 4711);
}

// A grower row that no note can use is not stored: the grower reads which
// field to fill in, the form stays open with what he typed, and the row is
// stored once the field is filled.
TEST(NAWBeheer, ARowWithoutAuctionOrGrowerNumberIsRefusedWithWhatToFillIn)
{
    // Fills in one field more on each attempt and presses OK each time: first only the name, then
    // the grower number, then the auction.
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
    venster.show();
    testsupport::typ(venster, QStringLiteral("Naam"), QStringLiteral("Kwekerij de Tulp"));
    testsupport::klik(venster, QStringLiteral("OK"));
    EXPECT_TRUE(venster.isVisible());
    // Grower number and auction are both missing here, but only the number is reported: the
    // warnings come one at a time, the number first.
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Deze NAW-gegevens hebben geen kwekernummer en kunnen zo niet op een EAB komen.\r"
                                         "Vul \"Kwekernummer\" in.")});
    // The recorded texts are cleared between attempts, so each check sees only the warning of the
    // last OK.
    fx.dialogs.clear();
    testsupport::typ(venster, QStringLiteral("Kwekernummer"), QStringLiteral("4711"));
    testsupport::klik(venster, QStringLiteral("OK"));
    EXPECT_TRUE(venster.isVisible());
    // The second warning quotes the number just typed, 4711, so the grower can tell which row it
    // is about.
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Kwekernummer 4711 heeft geen veiling en kan zo niet op een EAB komen.\r"
                                         "Kies bij \"Voor Veiling\" de veiling waaraan dit kwekernummer aanvoert.")});
    // Neither refused attempt may leave a row behind, not even an incomplete one.
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from NAW")), QStringList{QStringLiteral("0")});
    fx.dialogs.clear();
    testsupport::kies(venster, QStringLiteral("Voor Veiling"), QStringLiteral("FloraHolland"));
    testsupport::klik(venster, QStringLiteral("OK"));
    EXPECT_FALSE(venster.isVisible()) << fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER || '/' || VEILINGCODE || '/' || NAAM from NAW")),
              QStringList{QStringLiteral("4711/03/Kwekerij de Tulp")});
}

TEST(NAWBeheer, ResetOnAnEmptyTableSaysHowToAddAGrower)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    // The lambda drops NAWResetten's own result, so the false is that of voerBewaaktUit: the
    // action was broken off and did not merely answer no.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { NAWResetten(fx.dm, alg, fx.dialogs); }));
    // No answers are scripted, and the single text shows that none of the three confirmation
    // questions comes before this message.
    ASSERT_EQ(fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(fx.dialogs.texts().first().startsWith(QStringLiteral("Er zijn nog geen kwekernummers")));
}

// Checks the order of preference with folders that really exist: the requested one, then the
// fallback, then the root of the file system.
TEST(MapKeuze, StartsAtTheFirstFolderThatExists)
{
    QTemporaryDir gevraagd;
    QTemporaryDir terugval;
    EXPECT_EQ(MapKeuzeStart(gevraagd.path(), terugval.path()), gevraagd.path());
    // The folder "weg" is never created inside the temporary one, so the request fails and the
    // fallback is taken, not the nearest existing parent.
    EXPECT_EQ(MapKeuzeStart(gevraagd.filePath(QStringLiteral("weg")), terugval.path()), terugval.path());
    EXPECT_EQ(MapKeuzeStart(QString(), QStringLiteral("/bestaat/niet")), QDir::rootPath());
}

// Takes one path through refusal, creation and reuse, and then a path that cannot be created.
TEST(MapKeuze, OkOnANewFolderAsksAndCreatesIt)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QTemporaryDir basis;
    // None of the three levels exists yet, so a yes has to create a and b as well as c.
    const QString nieuw = basis.filePath(QStringLiteral("a/b/c"));
    dialogs.answerNo();
    EXPECT_EQ(MapBevestigen(nieuw, dialogs), MapBevestiging::Geannuleerd);
    EXPECT_FALSE(QDir(nieuw).exists());
    dialogs.answerYes();
    EXPECT_EQ(MapBevestigen(nieuw, dialogs), MapBevestiging::Ok);
    EXPECT_TRUE(QDir(nieuw).exists());
    // The folder exists by now, so this third call asks nothing; that is why the count below is 2
    // and not 3.
    EXPECT_EQ(MapBevestigen(nieuw, dialogs), MapBevestiging::Ok);
    EXPECT_EQ(dialogs.texts().size(), 2);

    // Under a file no folder can be made: the choice stays open, and the
    // dialog (not the rule) tells why.
    QFile bestand(basis.filePath(QStringLiteral("bestand")));
    // Opening for writing creates the file. It stays behind as an ordinary file, which makes
    // "bestand/map" impossible to create.
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.close();
    dialogs.clear();
    dialogs.answerYes();
    // The user did say yes, so the outcome is neither Ok nor Geannuleerd.
    EXPECT_EQ(MapBevestigen(basis.filePath(QStringLiteral("bestand/map")), dialogs), MapBevestiging::BlijfOpen);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Het opgegeven pad bestaat niet. Wilt u deze directory nu aanmaken ?")});
    // The explanation is a text of its own, which the caller shows; MapBevestigen recorded only
    // its question.
    EXPECT_EQ(MapNietAangemaakt(), QStringLiteral("Het opgegeven pad kan niet worden aangemaakt. Controleer de invoer."));
}

// "Voor Veiling" shows the auction's name while the record keeps its code, and
// a grower's name reads on one line.
TEST(NAWBeheer, TheListShowsTheAuctionsNameAndTheNameOnOneLine)
{
    testsupport::TestDM fx;
    // The first row carries the long name, because the column width is measured against it at the
    // end.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM, PLAATS) "
                                 "values (1, 4711, '03', 'Kwekerij de Bloesem en Zonen B.V.', 'Naaldwijk')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM, PLAATS) values (2, 815, '01', 'Tulp', 'Aalsmeer')"));
    TDMAlg alg{fx.dm};
    TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
    venster.show();
    // The widths checked at the end belong to a window that is really shown, so the test waits
    // until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    const QAbstractItemModel *model = venster.dbgNAW->model();
    // Finds a column by its title, so the test does not depend on the column order. The lambda
    // returns a value and so cannot use a fatal assertion: a missing title is recorded as a
    // failure and column 0 is used to go on.
    const auto kolom = [&](const QString &titel) {
        for (int k = 0; k < model->columnCount(); ++k)
            if (model->headerData(k, Qt::Horizontal).toString() == titel)
                return k;
        ADD_FAILURE() << titel.toStdString();
        return 0;
    };
    const int veiling = kolom(QStringLiteral("Voor Veiling"));
    const int naam = kolom(QStringLiteral("Naam"));
    // Reads the displayed texts anew on each call, so the same lambda serves before and after the
    // change.
    const auto veilingen = [&] {
        QStringList namen;
        for (int rij = 0; rij < model->rowCount(); ++rij)
            namen << model->index(rij, veiling).data().toString();
        return namen;
    };
    EXPECT_EQ(veilingen(), (QStringList{QStringLiteral("FloraHolland"), QStringLiteral("Aalsmeer")}));

    // The grower of the first row moves to Plantion: its code is stored.
    auto *keuze = venster.findChild<QComboBox *>(QStringLiteral("VEILINGCODE"));
    ASSERT_NE(keuze, nullptr);
    EXPECT_EQ(keuze->currentText(), QStringLiteral("FloraHolland"));
    keuze->setCurrentIndex(keuze->findText(QStringLiteral("Plantion")));
    // In Qt a change of index from code does not emit activated, which belongs to a choice by the
    // user; it is emitted here by hand so the window handles the change as a pick from the list.
    emit keuze->activated(keuze->currentIndex());
    klik(venster, QStringLiteral("✓"));
    // Only the first row goes from 03 to 06; the second keeps 01.
    EXPECT_EQ(fx.kolom(QStringLiteral("select VEILINGCODE from NAW order by NUMMER")), (QStringList{QStringLiteral("06"), QStringLiteral("01")}));
    EXPECT_EQ(veilingen(), (QStringList{QStringLiteral("Plantion"), QStringLiteral("Aalsmeer")}));

    // Each name on one line, whole.
    EXPECT_FALSE(venster.dbgNAW->wordWrap());
    const QString lang = model->index(0, naam).data().toString();
    // The column needs the full drawn width of the name plus 6 pixels; anything narrower would
    // shorten the text.
    EXPECT_GE(venster.dbgNAW->columnWidth(naam), venster.dbgNAW->fontMetrics().horizontalAdvance(lang) + 6) << lang.toStdString();
    venster.grab().save(QStringLiteral("/tmp/tulvermark_nawbeheer.png"));
}

namespace {

// A button of the grower list's navigator, pressed on the second of three
// growers after `getypt` (when given) was typed as its name.
struct NAWKnopGeval {
    // Becomes the last part of the test's name, so it may hold only characters GoogleTest accepts
    // there.
    const char *naam;
    // The caption handed to klik; it is read as UTF-8 because of signs such as "✓".
    const char *knop;
    // Null when nothing is typed, so the button meets an unchanged row.
    const char *getypt;
    std::optional<bool> verwijderen; // the answer to "Record verwijderen?"
    const char *huidig;              // the name the form shows afterwards
    QStringList opgeslagen;          // the stored names
    // Kept apart from the stored names, because the list can lag behind the database.
    int rijen;                       // the rows the list shows
    bool inBewerking;
};

// GoogleTest finds this by the type's namespace and prints the case name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const NAWKnopGeval &g, std::ostream *os) { *os << g.naam; }

class NAWKnoppen : public testing::TestWithParam<NAWKnopGeval> {};

} // namespace

// The window moves, adds, deletes, posts, drops and reads the list again
// through its module: each button does what a grower sees on the list.
TEST_P(NAWKnoppen, EachButtonWorksOnTheListThroughItsModule)
{
    const NAWKnopGeval &g = GetParam();
    testsupport::TestDM fx;
    // Keys 1 to 3 get grower numbers 101 to 103, all at one auction, so the names alone tell the
    // rows apart.
    for (const auto &[nummer, naam] : {std::pair{1, "Aap"}, std::pair{2, "Beer"}, std::pair{3, "Cees"}})
        fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (?, ?, '03', ?)"),
                      {nummer, 100 + nummer, QString::fromLatin1(naam)});
    TDMAlg alg{fx.dm};
    TfrmNAWBeheer venster({fx.dm, alg, platform::installedDialogs()});
    venster.show();
    auto *naam = venster.findChild<QLineEdit *>(QStringLiteral("NAAM"));
    // One step from the first row brings the form to Beer; the assertion stops the case if the
    // starting point is wrong.
    klik(venster, QStringLiteral(">"));
    ASSERT_EQ(naam->text(), QStringLiteral("Beer"));
    if (g.getypt) {
        // Selecting the old name first makes the typing replace it; otherwise the keys would be
        // added to Beer.
        naam->selectAll();
        QTest::keyClicks(naam, QString::fromLatin1(g.getypt));
    }
    // Another workstation adds a grower meanwhile: only reading again shows it.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (4, 104, '03', 'Dirk')"));
    // Tests whether an answer is given, not what it is: an optional holding false still has to
    // queue a no.
    if (g.verwijderen)
        *g.verwijderen ? fx.dialogs.answerYes() : fx.dialogs.answerNo();
    klik(venster, QString::fromUtf8(g.knop));

    EXPECT_EQ(naam->text(), QString::fromLatin1(g.huidig));
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from NAW order by NUMMER")), g.opgeslagen);
    // Dirk is in the database in every case, so this number tells whether the list was read again:
    // it stays 3 after moving or posting and becomes 4 after "↻".
    EXPECT_EQ(venster.dbgNAW->model()->rowCount(), g.rijen);
    EXPECT_EQ(fx.dialogs.texts(), g.verwijderen ? QStringList{QStringLiteral("Record verwijderen?")} : QStringList{});
    EXPECT_EQ(fx.dm.cdsNAW->editing(), g.inBewerking);
}

// Where list and database part: "+" shows 4 rows, the three known ones and the new unposted one,
// while the stored names stay as they were. After a confirmed delete the list has 2 rows but the
// table 3, because Dirk was never read, and the form falls back to Aap.
INSTANTIATE_TEST_SUITE_P(
    NAWBeheer, NAWKnoppen,
    testing::Values(
        NAWKnopGeval{"Eerste", "|<", nullptr, {}, "Aap", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Vorige", "<", nullptr, {}, "Aap", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Volgende", ">", nullptr, {}, "Cees", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Laatste", ">|", nullptr, {}, "Cees", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Toevoegen", "+", nullptr, {}, "", {"Aap", "Beer", "Cees", "Dirk"}, 4, true},
        NAWKnopGeval{"VerwijderenJa", "-", nullptr, true, "Aap", {"Aap", "Cees", "Dirk"}, 2, false},
        NAWKnopGeval{"VerwijderenNee", "-", nullptr, false, "Beer", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Bewaren", "✓", "Bas", {}, "Bas", {"Aap", "Bas", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Annuleren", "✗", "Bas", {}, "Beer", {"Aap", "Beer", "Cees", "Dirk"}, 3, false},
        NAWKnopGeval{"Verversen", "↻", nullptr, {}, "Beer", {"Aap", "Beer", "Cees", "Dirk"}, 4, false}),
    [](const testing::TestParamInfo<NAWKnopGeval> &info) { return std::string(info.param.naam); });
