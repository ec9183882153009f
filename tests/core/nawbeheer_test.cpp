// The grower records rebuilt from the settings, the grower-record window's
// closing questions, and the folder choice's rules.
#include "core/dmalg.h"
#include "core/forms/frmnawbeheer.h"
#include "core/mapkeuze.h"
#include "core/nawbeheer.h"
#include "platform/dataset.h"
#include "tests/support/testdm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Leaves two growers with the same old name but their own number and auction code (1234 with 03,
// 77 with 06), while the settings row holds another name. A test can so tell from NAAM alone
// whether a row was rebuilt or left as it was.
void tweeKwekers(testsupport::TestDM &fx)
{
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (1, 1234, '03', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (2, 77, '06', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set NAAM = 'Kwekerij de Tulp', WOONPLAATS = 'Lisse', TELEFOON1 = '0252-123456'"));
    // The statements above write straight to the tables, so both datasets are refreshed before a
    // test works through them.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    fx.dm.DatasetVerversen(fx.dm.cdsNAW);
}

} // namespace

TEST(NAWBeheer, ResetMakesOneRowPerGrowerNumberFromTheSettings)
{
    testsupport::TestDM fx;
    tweeKwekers(fx);
    TDMAlg alg;
    alg.VulEigenKwekernummers();
    // One yes for each question; the next test shows that a no at any of the three stops the
    // reset.
    fx.dialogs.answerYes().answerYes().answerYes();
    EXPECT_TRUE(NAWResetten(fx.dm, alg));
    // Joining the columns lets one comparison check number, code and settings together, and in SQL
    // a NULL in one of them would make the whole text NULL. The order is numeric: 77 comes before
    // 1234, which as text would be the other way round.
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER || '/' || VEILINGCODE || '/' || NAAM || '/' || PLAATS || '/' || TEL1 "
                                      "from NAW order by KWEKER")),
              (QStringList{QStringLiteral("77/06/Kwekerij de Tulp/Lisse/0252-123456"),
                           QStringLiteral("1234/03/Kwekerij de Tulp/Lisse/0252-123456")}));
    EXPECT_EQ(fx.dialogs.texts().last(), QStringLiteral("De gegevens zijn vernieuwd"));
}

TEST(NAWBeheer, ResetStopsAtEveryNo)
{
    // nee is the number of yes answers before the no: 0 refuses the first question, 2 gives yes,
    // yes, no. Each round has its own database.
    for (int nee = 0; nee < 3; ++nee) {
        testsupport::TestDM fx;
        tweeKwekers(fx);
        TDMAlg alg;
    alg.VulEigenKwekernummers();
        for (int i = 0; i < nee; ++i)
            fx.dialogs.answerYes();
        fx.dialogs.answerNo();
        EXPECT_FALSE(NAWResetten(fx.dm, alg));
        // The table keeps its rows, none doubled.
        EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from NAW order by NUMMER")),
                  (QStringList{QStringLiteral("Oud"), QStringLiteral("Oud")}))
            << nee;
    }
}

TEST(NAWBeheer, ClosingWithChangesAsksAndCancelKeepsThem)
{
    testsupport::TestDM fx;
    tweeKwekers(fx);
    TDMAlg alg;
    alg.VulEigenKwekernummers();
    TfrmNAWBeheer venster;
    platform::Dataset *naw = fx.dm.cdsNAW;
    naw->edit();
    naw->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Nieuw"));
    // Cancel must leave the dataset in edit mode; the second reject needs that open change to have
    // something to ask about.
    fx.dialogs.answerCancel();
    venster.reject();
    EXPECT_TRUE(naw->editing());
    fx.dialogs.answerNo();
    venster.reject();
    EXPECT_FALSE(naw->editing());
    EXPECT_EQ(fx.dialogs.texts(), (QStringList{QStringLiteral("Wijzigingen bewaren?"), QStringLiteral("Wijzigingen bewaren?")}));
    // Read from the table and not from the dataset, so this shows that the dropped name never
    // reached the database.
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from NAW where NUMMER = 1")), QStringList{QStringLiteral("Oud")});
}

TEST(MapKeuze, StartsAtTheFirstFolderThatExists)
{
    QTemporaryDir gevraagd;
    QTemporaryDir terugval;
    EXPECT_EQ(MapKeuzeStart(gevraagd.path(), terugval.path()), gevraagd.path());
    // The folder "weg" is never made, so the choice falls to the second one; with neither present,
    // as below, it ends at the root.
    EXPECT_EQ(MapKeuzeStart(gevraagd.filePath(QStringLiteral("weg")), terugval.path()), terugval.path());
    EXPECT_EQ(MapKeuzeStart(QString(), QStringLiteral("/bestaat/niet")), QDir::rootPath());
}

TEST(MapKeuze, OkOnANewFolderAsksAndCreatesIt)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QTemporaryDir basis;
    const QString nieuw = basis.filePath(QStringLiteral("a/b/c"));
    // The no comes first because the yes creates the folder, all three levels of it, after which
    // there is nothing left to ask.
    dialogs.answerNo();
    EXPECT_EQ(MapBevestigen(nieuw), MapBevestiging::Geannuleerd);
    EXPECT_FALSE(QDir(nieuw).exists());
    dialogs.answerYes();
    EXPECT_EQ(MapBevestigen(nieuw), MapBevestiging::Ok);
    EXPECT_TRUE(QDir(nieuw).exists());
    // No answer is lined up for this third call: the folder exists now, and the count of two texts
    // below confirms that no question came.
    EXPECT_EQ(MapBevestigen(nieuw), MapBevestiging::Ok);
    EXPECT_EQ(dialogs.texts().size(), 2);
}
