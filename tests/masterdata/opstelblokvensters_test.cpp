// The set-up block windows: auction groups per site and filter, a Plantion
// block added, found and deleted, the auction-group pick and the new
// Plantion block of the product form.
#include "masterdata/forms/tables/fopstelblok.h"
#include "masterdata/forms/tables/frmdlg_selectopstelblok.h"
#include "masterdata/forms/tables/frmdlgopstelblok.h"
#include "masterdata/forms/tables/masterlijstvenster.h"
#include "tests/masterdata/stamlijstfixture.h"
#include "tests/masterdata/vensterhulp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace vensterhulp;
using core::TVestiging;

namespace {

// Reads the display texts through the grid's model, top to bottom, so the result follows the
// filter and the order the user sees.
QStringList kolom(QTableView *grid, int k)
{
    QStringList waarden;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        waarden << grid->model()->index(r, k).data().toString();
    return waarden;
}

} // namespace

// Goes through both tabs in one window: first the auction groups narrowed by site and text, then
// one Plantion block from entry to deletion. The steps build on each other, since the deletion
// needs the block added before it.
TEST(TFOpstelblok, AuctionGroupsPerSiteAndAPlantionBlockAddedAndDeleted)
{
    StamlijstModules m;
    masterdata::TFOpstelblok w(m.modules);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(kind<QTabWidget>(&w, "pcOpstelblokken")->currentIndex(), 0);
    auto *groepen = kind<QTableView>(&w, "grdVeilgroepen");
    EXPECT_EQ(groepen->model()->rowCount(), 31);
    kind<QComboBox>(&w, "cbVestiging")->setCurrentIndex(3); // Rijnsburg
    // The groups stand in order of number; as texts, "10" would come before "2".
    EXPECT_EQ(kolom(groepen, 0), (QStringList{"1", "2", "3", "10", "999"}));
    EXPECT_EQ(groepen->model()->index(0, 2).data().toString(), QStringLiteral("Rijnsburg"));
    // The text narrows the five groups of the chosen site to one, and lower-case "kamer" finds
    // "Kamerplanten".
    QTest::keyClicks(kind<QLineEdit>(&w, "edFilter"), QStringLiteral("kamer"));
    EXPECT_EQ(kolom(groepen, 1), QStringList{QStringLiteral("Kamerplanten")});
    foto(&w, QStringLiteral("fopstelblok_floraholland"));

    kind<QTabWidget>(&w, "pcOpstelblokken")->setCurrentIndex(1);
    // The steps for the dialog are handed over before the click on btnToevoegen that opens it.
    metDialoog([&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nieuwe Opstelblok toevoegen"));
        // OK without a block number has to keep the dialog open; the message this gives is checked
        // after the dialog has closed.
        klik(d, "btnOK");
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(kind<QLineEdit>(d, "edOPSTELBLOK"), QStringLiteral("12"));
        // The digit is refused and the letter becomes a capital, so "1b" leaves "B".
        QTest::keyClicks(kind<QLineEdit>(d, "edVOLGLETTER"), QStringLiteral("1b"));
        EXPECT_EQ(kind<QLineEdit>(d, "edVOLGLETTER")->text(), QStringLiteral("B"));
        QTest::keyClicks(kind<QLineEdit>(d, "edPRODUKTEN"), QStringLiteral("Rozen"));
        foto(d, QStringLiteral("finvopstelblok"));
        klik(d, "btnOK");
    });
    klik(w.plantion(), "btnToevoegen");
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral("Opstelblok niet ingevuld")});
    // Block 12, letter B, products "Rozen" and site 0 in one text. A null in one of these columns
    // would make the whole text null, so the comparison covers that as well.
    EXPECT_EQ(m.hoofd.dm.Get_StrValue(QStringLiteral("select OPSTELBLOK || VOLGLETTER || PRODUKTEN || VESTIGING from OPSTELBLOK")),
              QStringLiteral("12BRozen0"));
    EXPECT_EQ(kolom(w.plantion()->grid(), 0), QStringList{QStringLiteral("12")});
    foto(&w, QStringLiteral("fopstelblok_plantion"));

    m.hoofd.dialogs.answerYes();
    klik(w.plantion(), "btnVerwijderen");
    // The list of texts was not cleared and still starts with the message about the empty block
    // number, hence last().
    EXPECT_EQ(m.hoofd.dialogs.texts().last(), QStringLiteral("Opstelblok 12 verwijderen ?"));
    EXPECT_EQ(m.hoofd.dm.Get_IntValue(QStringLiteral("select count(*) from OPSTELBLOK")), 0);
}

// The dialog opens on group 3, but OK returns the group left by the filter: "bol" brings five
// groups down to one, and Veilgroep() gives 1.
TEST(TfrmDlg_SelectOpstelblok, ShowsTheSiteGroupsAndReturnsTheChosenOne)
{
    StamlijstModules m;
    masterdata::TfrmDlg_SelectOpstelblok d(nullptr, m.vbn.dm, TVestiging::vesRijnsburg, 3);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.veilgroepen()->recordCount(), 5);
    EXPECT_EQ(kind<QLabel>(&d, "lbGekozen")->text(), QStringLiteral("Kamerplanten  (3)"));
    foto(&d, QStringLiteral("frmdlg_selectopstelblok"));
    QTest::keyClicks(kind<QLineEdit>(&d, "edFilter"), QStringLiteral("bol"));
    EXPECT_EQ(d.veilgroepen()->recordCount(), 1);
    klik(&d, "btnOK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Veilgroep(), 1);

    // A site without groups gives an empty list, and 0 is passed as the chosen group.
    masterdata::TfrmDlg_SelectOpstelblok bleiswijk(nullptr, m.vbn.dm, TVestiging::vesBleiswijk, 0);
    EXPECT_EQ(bleiswijk.veilgroepen()->recordCount(), 0);
}

TEST(TfrmDlgOpstelblok, AddsAPlantionBlock)
{
    for (const bool bewerkbaar : {true, false}) {
        // A new database for each round, so the block gets NUMMER 1 both times.
        testsupport::TestDM fx;
        core::TDMAlg alg{fx.dm};
        masterdata::TDM_VBN vbn{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn};
        masterdata::TfrmDlgOpstelblok d(nullptr, modules, bewerkbaar, 7);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // isVisible() is true only once the window is shown, so this check has to come after
        // show().
        EXPECT_EQ(kind<QRadioButton>(&d, "rbKoppelen")->isVisible(), !bewerkbaar);
        EXPECT_EQ(kind<QLineEdit>(&d, "edOpstelblok")->isReadOnly(), !bewerkbaar);
        if (!bewerkbaar)
            foto(&d, QStringLiteral("frmdlgopstelblok"));
        QTest::keyClicks(kind<QLineEdit>(&d, "edVolgletter"), QStringLiteral("c"));
        QTest::keyClicks(kind<QLineEdit>(&d, "edProdukten"), QStringLiteral("Potrozen"));
        klik(&d, "btnOK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The test never touches the radio buttons: where the choice is offered, linking is what
        // the dialog starts with.
        EXPECT_EQ(d.Koppelen(), !bewerkbaar);
        // NUMMER 1, block 7 as passed to the dialog, the letter as a capital, the products and
        // site 4.
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select NUMMER || OPSTELBLOK || VOLGLETTER || PRODUKTEN || VESTIGING from OPSTELBLOK")),
                  QStringLiteral("17CPotrozen4"));
    }
}
