// The delivery-note editor's header as a window (offscreen): the panels a
// note shows, picking from the location list, cleaning a note through the
// options menu, and a drop-down list of the lot grid.
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/lots/partijgridmodel.h"
#include "core/settings/datafolders.h"
#include "masterdata/forms/tables/masterlijstvenster.h"
#include "tests/support/windows/aanvoerbriefvensters.h"
#include "tests/masterdata/vensterhulp.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using namespace vensterhulp;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Looks the control up as a plain QWidget, so one helper serves group boxes, labels and combos.
// isVisible also needs every parent to be visible: a control inside a hidden group counts as
// hidden. A missing control fails the test and counts as not visible.
bool zichtbaar(TfrmAanvoerbrief &frm, const char *naam)
{
    QWidget *w = frm.findChild<QWidget *>(QLatin1String(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w && w->isVisible();
}

} // namespace

// A clock note and a mediated note are compared. Each has its own block, so the first editor is
// closed and destroyed before the second opens on the same data modules.
TEST(FrmAanvoerbriefKop, ANoteShowsOnlyThePanelsThatApplyToIt)
{
    KopVensterFixture f;
    {
        TfrmAanvoerbrief klok(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        klok.show();
        EXPECT_TRUE(zichtbaar(klok, "lucbVeilgroep_FH"));
        EXPECT_FALSE(zichtbaar(klok, "gbDistributie"));
        EXPECT_FALSE(zichtbaar(klok, "gbKwaliteit"));
        EXPECT_FALSE(zichtbaar(klok, "gbTeVerrekenen"));
        EXPECT_FALSE(zichtbaar(klok, "gbDeenseContainer"));
        EXPECT_TRUE(zichtbaar(klok, "gbLocaties"));
        EXPECT_TRUE(zichtbaar(klok, "gbTransporteurs"));
        EXPECT_FALSE(kind<QAction>(&klok, "tbCAAC")->isVisible());
        // The carrier chosen as Danish containers brings its settlement panel.
        auto *middel = kind<QComboBox>(&klok, "wwDBComboBox1");
        middel->setCurrentIndex(1);
        // setCurrentIndex doesn't emit activated, which Qt keeps for a user's choice, so the test
        // sends it. Handling the pending events then lets delayed changes finish before the panel
        // is checked.
        emit middel->activated(1);
        QApplication::processEvents();
        EXPECT_TRUE(zichtbaar(klok, "gbDeenseContainer"));
        sluitZonderBewaren(f, klok);
    }
    {
        TfrmAanvoerbrief bemiddeld(nullptr, f.modules, f.eab, KopVensterFixture::connect(), nullptr);
        bemiddeld.show();
        EXPECT_FALSE(zichtbaar(bemiddeld, "lucbVeilgroep_FH"));
        EXPECT_TRUE(zichtbaar(bemiddeld, "gbDistributie"));
        EXPECT_EQ(kind<QLabel>(&bemiddeld, "lbDistributie")->text(), QStringLiteral("Logistiek FloraHolland (LOG)"));
        EXPECT_TRUE(zichtbaar(bemiddeld, "lucbKopers"));
        EXPECT_FALSE(zichtbaar(bemiddeld, "dbeKoper_EAN")); // no lots from orders
        // Choosing the buyer in its combo shows that it gets clock transactions.
        auto *koper = kind<QComboBox>(&bemiddeld, "lucbKopers");
        koper->setCurrentIndex(0);
        // Sent even though index 0 may already be current; in that case setCurrentIndex changes
        // nothing and gives no signal at all.
        emit koper->activated(0);
        EXPECT_EQ(kind<QLabel>(&bemiddeld, "lbEKT")->text(), QStringLiteral("EKT : ekt@vandijk.nl"));
        EXPECT_TRUE(zichtbaar(bemiddeld, "lbEKT"));
        // The choice must reach the note's record as well as the label. Trimming keeps padding
        // around the stored number out of the comparison.
        EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("KOPER_NUMMER")).asString().trimmed(), QStringLiteral("301"));
        sluitZonderBewaren(f, bemiddeld);
    }
}

TEST(FrmAanvoerbriefKop, LocationButtonsPickFromTheLocationList)
{
    KopVensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    // The numbers are crossed on purpose in effect: button 1 takes location 2 and button 3 takes
    // location 1. A button that filled the other field, or always took the first row, would show
    // up in the texts below.
    for (const auto &[knop, nummer] : {std::pair{"bbLocatie1", 2}, std::pair{"bbLocatie3", 1}}) {
        // The handler is handed over before the click, because the list only exists once the click
        // has opened it. An ASSERT inside the lambda leaves the lambda, not the test.
        metDialoog([nummer](QWidget *lijst) {
            auto *venster = qobject_cast<masterdata::TMasterLijstVenster *>(lijst);
            ASSERT_NE(venster, nullptr);
            // Reload first, then locate: a reload after the search could move the cursor away from
            // the row that btnSelecteren is to take.
            venster->dataset()->refresh();
            venster->dataset()->locate(QStringLiteral("NUMMER"), nummer);
            klik(lijst, "btnSelecteren");
        });
        QTest::mouseClick(kind<QToolButton>(&frm, knop), Qt::LeftButton);
    }
    EXPECT_EQ(kind<QComboBox>(&frm, "cbAFleverlokatie")->currentText(), QStringLiteral("Overslag Venlo"));
    // Location 2 shows its code in an edit field, while the end location, number 1, shows its code
    // in the tooltip of the combo.
    EXPECT_EQ(kind<QLineEdit>(&frm, "wwDBEdit3")->text(), QStringLiteral("8712345000028"));
    EXPECT_EQ(kind<QComboBox>(&frm, "lucbEindlocatie")->currentText(), QStringLiteral("Distributiecentrum Honselersdijk"));
    EXPECT_EQ(kind<QComboBox>(&frm, "lucbEindlocatie")->toolTip(), QStringLiteral("Locatiecode: 8712345000011"));
    sluitZonderBewaren(f, frm);
}

TEST(FrmAanvoerbriefKop, CleaningANoteLeavesAnEmptyGridAndHeader)
{
    KopVensterFixture f;
    // Stored as N before the editor is built, so that the action starts unchecked and the J read
    // at the end can only come from this editor.
    f.alginst(QStringLiteral("SCHONELEI"), QStringLiteral("N"));
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, KopVensterFixture::connect(), nullptr);
    frm.show();
    for (const char *code : {"TULP1", "TULP2", "ROOS1"})
        frm.brief().PartijToevoegen(QString::fromLatin1(code));
    frm.brief().LocatieGekozen(1, 1);
    frm.brief().KoperGekozen(1);
    frm.brief().TransporteurGekozen(1, false);
    // The calls above change the note without going through the window's controls, so the window
    // is told to refresh before its contents are checked.
    frm.Verversen();
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
    // Shows that there is something to clean. If the grid had stayed empty, the check for zero
    // rows below would prove nothing.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(kind<QComboBox>(&frm, "cbTransport")->currentText(), QStringLiteral("Snel Transport"));

    // Queued before the trigger, since the question is asked while the action runs.
    f.fx.dialogs.answerYes();
    kind<QAction>(&frm, "miDezeBriefOpschonen")->trigger();
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask).last(), QStringLiteral("Brief opschonen ? (producten/transport/kopers/locaties worden gewist)"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // The lots must be gone from the table too, not just from the grid.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(frm.brief().Nummer())), 0);
    EXPECT_TRUE(kind<QComboBox>(&frm, "cbAFleverlokatie")->currentText().isEmpty());
    EXPECT_TRUE(kind<QComboBox>(&frm, "lucbKopers")->currentText().isEmpty());
    EXPECT_TRUE(kind<QComboBox>(&frm, "cbTransport")->currentText().isEmpty());
    EXPECT_TRUE(kind<QLineEdit>(&frm, "wwDBEdit2")->text().isEmpty());
    // Cleaning also puts the trolley numbering back to its start, so that new trolleys count from
    // 1.
    EXPECT_EQ(frm.karren().eersteKarvolgnummer, 1);
    // "Schone lei" is kept in the settings when the editor closes.
    auto *schoneLei = kind<QAction>(&frm, "SchoneLei1");
    EXPECT_FALSE(schoneLei->isChecked());
    schoneLei->setChecked(true);
    // Closing comes before the settings are read, as the checked state is written only at that
    // point.
    sluitZonderBewaren(f, frm);
    EXPECT_EQ(f.tekst(QStringLiteral("select SCHONELEI from ALGINST")), QStringLiteral("J"));
}

TEST(FrmAanvoerbriefKop, TheContainerCellOffersTheContainers)
{
    KopVensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    frm.brief().PartijToevoegen(QStringLiteral("TULP1"));
    frm.Verversen();
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
    // Asks the model where column 6 now stands instead of relying on a fixed position. The
    // static_cast needs the grid to hold a PartijGridModel directly; with a proxy model in between
    // it would no longer be valid.
    const int kolom = static_cast<PartijGridModel *>(grid->model())->kolomVan(6);
    const QModelIndex cel = grid->model()->index(0, kolom);
    // Typed by keyboard: the start of a listed code completes it; Enter takes it.
    for (const auto &[getypt, code] : {std::pair{"59", "596"}, std::pair{"575", "575"}}) {
        // focusWidget() gives nothing without an active window, so the window is activated in each
        // round, also offscreen.
        QApplication::setActiveWindow(&frm);
        grid->setFocus();
        grid->setCurrentIndex(cel);
        // F2 opens the cell's editor and moves the focus to it, which is how the drop-down is
        // found below.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        auto *lijst = qobject_cast<QComboBox *>(focus);
        ASSERT_NE(lijst, nullptr) << "no drop-down opened: " << focus->metaObject()->className();
        // A list item holds the code, two spaces and the description, while the cell shows the
        // code alone after the choice.
        EXPECT_EQ(lijst->itemText(1), QStringLiteral("596  Bak 40x60 Karton"));
        QTest::keyClicks(lijst, QLatin1String(getypt));
        QTest::keyClick(lijst, Qt::Key_Return);
        // Lets the grid finish closing its cell editor before the cell and the focus are read.
        QApplication::processEvents();
        EXPECT_EQ(grid->model()->index(0, kolom).data().toString(), QLatin1String(code)) << getypt;
        // Focus back on the grid means that the drop-down has closed. The next round needs that
        // too, because it opens the same cell again.
        EXPECT_EQ(QApplication::focusWidget(), grid) << "the editor stays open";
    }
    sluitZonderBewaren(f, frm);
}

