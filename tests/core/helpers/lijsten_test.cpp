// The list windows' shared row actions, through real grids over the central
// module's datasets: deleting the selected rows after one question, showing
// and hiding rows by ZICHTBAAR (the product list through PRODUKT), and
// choosing combo-box items by stored value or shown text.
#include "core/database/dm.h"
#include "core/forms/gridhelpers.h"
#include "core/helpers/lijsten.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/database/sqlopdracht.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

using namespace core;
using platform::Dataset;

namespace {

// Gives the first column of each row as text. NULL becomes the word "NULL" to keep it apart from
// an empty value, and outer spaces are cut so that padded columns compare equal. A query that
// fails gives an empty list, which then differs from the expected rows.
QStringList kolom(testsupport::TestDM &fx, const QString &sql)
{
    QStringList waarden;
    QSqlQuery q(fx.dm.sqlConn());
    if (q.exec(sql)) {
        while (q.next())
            waarden.append(q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed());
    }
    return waarden;
}

// The texts go into the SQL as they are: tabel may carry a column list, as in "PRODUKT (NUMMER,
// KODE)", and each row is a complete bracketed list with its own quotes.
void voegToe(testsupport::TestDM &fx, const QString &tabel, const QStringList &rijen)
{
    for (const QString &rij : rijen)
        fx.dm.ExecSQL(QStringLiteral("insert into %1 values %2").arg(tabel, rij));
}

// Buyers 1 to n named so that the NAAM order is the NUMMER order.
void kopers(testsupport::TestDM &fx, const QStringList &zichtbaar)
{
    // NUMMER is the list index plus one. NULL goes in bare and other values between quotes. The
    // names sort as text, so "Koper 10" would come before "Koper 2": the name order matches the
    // numbers up to nine buyers.
    for (int i = 0; i < zichtbaar.size(); ++i)
        fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (%1, 'Koper %1', %2)")
                          .arg(i + 1)
                          .arg(zichtbaar.at(i) == QStringLiteral("NULL") ? zichtbaar.at(i) : QLatin1Char('\'') + zichtbaar.at(i) + QLatin1Char('\'')));
}

// A multi-select grid bound to a dataset, as the list windows have it.
struct Lijst {
    // The dataset is not owned. The tests make their TestDM before the Lijst, so the dataset is
    // still there when model and grid are destroyed.
    explicit Lijst(Dataset *ds)
        : model(ds)
    {
        platform::DataBinder::attachTable(&grid, &model);
        grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Takes row positions in the view, counted from 0, not NUMMER values: {1, 2, 3} marks buyers 2
    // to 4. Select adds to what is already marked, hence the clearing first; the Rows flag widens
    // the one index to its whole row.
    void selecteer(const QList<int> &rijen)
    {
        grid.clearSelection();
        for (const int rij : rijen)
            grid.selectionModel()->select(model.index(rij, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Declared before the grid, so it is destroyed after it and the grid does not outlive its
    // model.
    platform::DatasetModel model;
    QTableView grid;
};

// NUMMER of the current row, used to see where the dataset stands after an action.
int huidigNummer(Dataset *ds)
{
    return ds->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

} // namespace

// Rows 1 to 3 of five buyers are deleted after a single question that names their count, which
// leaves buyers 1 and 5. The product table must keep its row, the sort order must stay on NAAM,
// and the selection must be empty afterwards.
TEST(VerwijderGeselecteerdeRecords, DrieKopersEnGeenProduct)
{
    testsupport::TestDM fx;
    kopers(fx, {QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J")});
    voegToe(fx, QStringLiteral("PRODUKT (NUMMER, KODE)"), {QStringLiteral("(1, 'ROOS')")});
    Dataset *ds = fx.dm.cdsKopers;
    ds->refresh();
    // The product was added by SQL and this list has not been refreshed since, so the count does
    // not include it yet. One more at the end shows that the delete refreshed the product list.
    const int productenInLijst = fx.dm.cdsproductlijst->recordCount();
    Lijst lijst(ds);
    ds->gotoViewRow(2); // buyer 3 is current
    lijst.selecteer({1, 2, 3});

    // The answer is set before the call, because the question is asked and answered inside it.
    fx.dialogs.answerYes();
    EXPECT_TRUE(VerwijderGeselecteerdeRecords(fx.dm, &lijst.grid, QStringLiteral("NUMMER"), QStringLiteral("NAAM"), platform::installedDialogs()));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Alle geselecteerde rijen (3) worden verwijderd\rWeet u dat zeker ? ")});
    EXPECT_EQ(kolom(fx, QStringLiteral("select NUMMER from KOPERS order by NUMMER")), QStringList({QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_EQ(kolom(fx, QStringLiteral("select count(*) from PRODUKT")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(huidigNummer(ds), 5); // the nearest key after the current 3
    EXPECT_EQ(ds->indexFieldNames(), QStringLiteral("NAAM"));
    EXPECT_TRUE(lijst.grid.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(fx.dm.cdsproductlijst->recordCount(), productenInLijst + 1); // refreshed after Ja
}

TEST(VerwijderGeselecteerdeRecords, NeeLaatAllesStaan)
{
    testsupport::TestDM fx;
    kopers(fx, {QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J")});
    Dataset *ds = fx.dm.cdsKopers;
    ds->refresh();
    const int productenInLijst = fx.dm.cdsproductlijst->recordCount();
    // Added after the count was taken: a refresh would raise the count by one, so an equal count
    // shows that none took place after the answer no.
    voegToe(fx, QStringLiteral("PRODUKT (NUMMER, KODE)"), {QStringLiteral("(1, 'ROOS')")});
    Lijst lijst(ds);
    lijst.selecteer({0, 1});

    fx.dialogs.answerNo();
    EXPECT_FALSE(VerwijderGeselecteerdeRecords(fx.dm, &lijst.grid, QStringLiteral("NUMMER"), QStringLiteral("NAAM"), platform::installedDialogs()));
    EXPECT_EQ(kolom(fx, QStringLiteral("select count(*) from KOPERS")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(fx.dm.cdsproductlijst->recordCount(), productenInLijst); // not refreshed
}

// From the product list the rows are deleted in PRODUKT. View rows 0 and 2 are products 1 and 3,
// and the current row is one of those deleted, so the dataset has to move to product 2, the one
// left.
TEST(VerwijderGeselecteerdeRecords, ProductenGaanUitDeTabelPRODUKT)
{
    testsupport::TestDM fx;
    voegToe(fx, QStringLiteral("PRODUKT (NUMMER, KODE)"),
            {QStringLiteral("(1, 'ANJER')"), QStringLiteral("(2, 'BEGONIA')"), QStringLiteral("(3, 'CHRYSANT')")});
    Dataset *ds = fx.dm.cdsproductlijst;
    ds->refresh();
    Lijst lijst(ds);
    ds->gotoViewRow(0);
    lijst.selecteer({0, 2});

    fx.dialogs.answerYes();
    EXPECT_TRUE(VerwijderGeselecteerdeRecords(fx.dm, &lijst.grid, QStringLiteral("NUMMER"), QStringLiteral("KODE"), platform::installedDialogs()));
    EXPECT_EQ(kolom(fx, QStringLiteral("select NUMMER from PRODUKT")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(huidigNummer(ds), 2);
}

// The trigger refuses to delete product 2 and lets product 1 go. The refusal must reach the caller
// as an SqlFout whose reason holds the database's own text.
TEST(VerwijderGeselecteerdeRecords, EenGeweigerdProductGeeftDeRedenVanDeDatabase)
{
    testsupport::TestDM fx;
    voegToe(fx, QStringLiteral("PRODUKT (NUMMER, KODE)"), {QStringLiteral("(1, 'ANJER')"), QStringLiteral("(2, 'BEGONIA')")});
    fx.dm.ExecSQL(QStringLiteral("create exception E_IN_GEBRUIK 'product in gebruik'"));
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_BEGONIA for PRODUKT before delete as begin "
                                 "if (old.NUMMER = 2) then exception E_IN_GEBRUIK; end"));
    Dataset *ds = fx.dm.cdsproductlijst;
    ds->refresh();
    Lijst lijst(ds);
    lijst.selecteer({0, 1});

    fx.dialogs.answerYes();
    try {
        VerwijderGeselecteerdeRecords(fx.dm, &lijst.grid, QStringLiteral("NUMMER"), QStringLiteral("KODE"), platform::installedDialogs());
        // Reached when no exception came, so a refusal that is swallowed fails the test instead of
        // passing unseen.
        ADD_FAILURE() << "a refused delete was not reported";
    } catch (const platform::SqlFout &fout) {
        EXPECT_TRUE(fout.reden().contains(QStringLiteral("product in gebruik"))) << fout.reden().toStdString();
    }
    // Product 1 stays deleted although product 2 was refused: the failure does not bring back the
    // row that could go.
    EXPECT_EQ(kolom(fx, QStringLiteral("select NUMMER from PRODUKT")), QStringList{QStringLiteral("2")});
}

// Mode 1 writes J and mode 2 writes N. NULL and the opposite letter are changed, so NULL becomes J
// or N by the mode, while another value such as X is left as it is, even in a selected row.
TEST(Grid_ZichtbaarZetten, ZetAlleenWatNogNietZoStaat)
{
    const QStringList begin = {QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("X")};
    const struct {
        int modus;
        QStringList verwacht;
    } gevallen[] = {
        {1, {QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("X")}},
        {2, {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("X")}},
    };
    for (const auto &g : gevallen) {
        // Each mode gets a new TestDM and the same starting rows, since the case before it has
        // changed the column.
        testsupport::TestDM fx;
        kopers(fx, begin);
        Dataset *ds = fx.dm.cdsKopers;
        // With the filter off, the buyers marked N are in the view as well and rows 0 to 3 are the
        // four buyers.
        ds->setFiltered(false);
        ds->refresh();
        Lijst lijst(ds);
        lijst.selecteer({0, 1, 2, 3});
        Grid_ZichtbaarZetten(fx.dm, &lijst.grid, g.modus);
        EXPECT_EQ(kolom(fx, QStringLiteral("select ZICHTBAAR from KOPERS order by NUMMER")), g.verwacht) << g.modus;
        EXPECT_TRUE(lijst.grid.selectionModel()->selectedIndexes().isEmpty());
    }
}

// With nothing selected the action falls back to the current row alone: view row 1 is buyer 2, and
// its neighbours keep their N.
TEST(Grid_ZichtbaarZetten, ZonderSelectieDeHuidigeRij)
{
    testsupport::TestDM fx;
    kopers(fx, {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")});
    Dataset *ds = fx.dm.cdsKopers;
    ds->setFiltered(false);
    ds->refresh();
    Lijst lijst(ds);
    ds->gotoViewRow(1);
    // Cleared after the move, so that a selection the move may leave in the grid cannot stand in
    // for the current row.
    lijst.grid.clearSelection();
    Grid_ZichtbaarZetten(fx.dm, &lijst.grid, 1);
    EXPECT_EQ(kolom(fx, QStringLiteral("select ZICHTBAAR from KOPERS order by NUMMER")),
              QStringList({QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("N")}));
}

// Hiding the current row of a filtered list moves the dataset to a row that is still shown.
// Starting from J N J N on buyer 3, hiding it leaves J N N N; the search goes back past buyer 2
// and stops at buyer 1.
TEST(ZichtbaarZetten, GefilterdeLijstGaatNaarEenZichtbareRij)
{
    const struct {
        QStringList begin;
        int huidig;
        bool gefilterd;
        int verwacht;
    } gevallen[] = {
        {{QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("N")}, 3, true, 1},  // back to the nearest shown
        {{QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("N")}, 1, true, 3},  // none before: forwards
        {{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("N")}, 3, true, 4},  // none shown: the last
        {{QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("N")}, 3, false, 3}, // unfiltered: stays
    };
    for (const auto &g : gevallen) {
        testsupport::TestDM fx;
        kopers(fx, g.begin);
        Dataset *ds = fx.dm.cdsKopers;
        // This filter lets every buyer through. The rows therefore stay in the dataset, and the
        // place it moves to depends on ZICHTBAAR and on whether filtering is on.
        ds->setFilter(QStringLiteral("NUMMER > 0"));
        ds->setFiltered(g.gefilterd);
        ds->refresh();
        ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), g.huidig));
        // The third argument names no rows, so the current one is hidden, here without a grid.
        ZichtbaarZetten(fx.dm, *ds, {}, 2);
        EXPECT_EQ(huidigNummer(ds), g.verwacht) << g.huidig << (g.gefilterd ? " gefilterd" : "");
    }
}

// A change made in the product list is stored in PRODUKT itself. The unselected product 2 keeps
// its N.
TEST(Grid_ZichtbaarZetten, ProductlijstSchrijftInHetProduct)
{
    testsupport::TestDM fx;
    voegToe(fx, QStringLiteral("PRODUKT (NUMMER, KODE, ZICHTBAAR)"),
            {QStringLiteral("(1, 'ANJER', null)"), QStringLiteral("(2, 'BEGONIA', 'N')")});
    Dataset *ds = fx.dm.cdsproductlijst;
    ds->refresh();
    Lijst lijst(ds);
    lijst.selecteer({0});
    Grid_ZichtbaarZetten(fx.dm, &lijst.grid, 1);
    EXPECT_EQ(kolom(fx, QStringLiteral("select ZICHTBAAR from PRODUKT order by NUMMER")), QStringList({QStringLiteral("J"), QStringLiteral("N")}));
    // The list must show the new J without a refresh by the test, and cdsProdukt must stand on the
    // product that was changed.
    ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ZICHTBAAR")).asString().trimmed(), QStringLiteral("J"));
    EXPECT_EQ(huidigNummer(fx.dm.cdsProdukt), 1);
}

// Set_Combobox compares the whole stored value: the part after the tab, the item data once split,
// or the text itself for an item with neither, such as "Ai2". Set_ComboboxOpBegin compares the
// start of the shown text, minding case, and takes the first match, so "A" gives Aalsmeer and "Ai"
// gives Ai2.
TEST(Set_Combobox, OpOpgeslagenWaardeOfBeginVanDeTekst)
{
    // Items as a form holds them before and after a binder split "Tekst\tW".
    QComboBox ongesplitst;
    ongesplitst.addItems({QStringLiteral("Aalsmeer\t1"), QStringLiteral("FloraHolland\t3"), QStringLiteral("Plantion\t6"), QStringLiteral("Ai2")});
    QComboBox gesplitst;
    gesplitst.addItem(QStringLiteral("Aalsmeer"), QStringLiteral("1"));
    gesplitst.addItem(QStringLiteral("FloraHolland"), QStringLiteral("3"));
    gesplitst.addItem(QStringLiteral("Plantion"), QStringLiteral("6"));
    gesplitst.addItem(QStringLiteral("Ai2"));

    const struct {
        bool opBegin;
        QString zoek;
        int index;
    } gevallen[] = {
        {false, QStringLiteral("3"), 1},
        {false, QStringLiteral("6"), 2},
        {false, QStringLiteral("Ai2"), 3},
        {false, QStringLiteral("Aalsmeer"), -1}, // a shown text is no stored value
        {false, QStringLiteral("30"), -1},
        {true, QStringLiteral("Flora"), 1},
        {true, QStringLiteral("A"), 0},
        {true, QStringLiteral("Ai"), 3},
        {true, QStringLiteral("plan"), -1},
    };
    // Both combo boxes run through the same cases, so a caller need not know whether a binder has
    // already split the items.
    for (QComboBox *combo : {&ongesplitst, &gesplitst}) {
        for (const auto &g : gevallen) {
            // Starting on item 0 shows that a search without a match clears the choice to -1
            // instead of leaving the old one.
            combo->setCurrentIndex(0);
            const bool gevonden = g.opBegin ? Set_ComboboxOpBegin(combo, g.zoek) : Set_Combobox(combo, g.zoek);
            EXPECT_EQ(gevonden, g.index >= 0) << g.zoek.toStdString();
            EXPECT_EQ(combo->currentIndex(), g.index) << g.zoek.toStdString();
        }
    }
}
