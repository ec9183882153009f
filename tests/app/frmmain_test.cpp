// The main window offscreen on a fresh database: its pages, the delivery-note
// pages and transport choices the settings switch on, the states that come
// back after a restart, closing, the form launcher's busy flag, the mail
// timer, the command line, and what a subsystem installs into it.
#include "app/shell/frmmain.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/forms/frmopschonen.h"
#include "core/forms/installatie.h"
#include "core/maintenance/programmaversie.h"
#include "core/shell/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/modules.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/installatie.h"
#include "masterdata/modules.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/ordermodules.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/firebird.h"
#include "tests/core/maintenance/upgradeomgeving.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace core;
using app::TfrmMain;

namespace {

// A fresh database plus the modules that work on it, everything a TfrmMain needs from outside.
// Each test builds this first and the window after it, so the window goes away before the modules
// it was handed. Tests reach through `fx` for the database and for the scripted dialogs that
// answer and log every question.
class Hoofdvenster {
public:
    // `instellingen`: the SET part of an update of the settings row.
    explicit Hoofdvenster(const QString &instellingen = {})
    {
        // An empty argument must skip this: "update ALGINST set " with nothing behind it is no
        // valid SQL. The text is pasted in as it stands, so it takes several columns separated by
        // commas, with the quotes already in it.
        if (!instellingen.isEmpty())
            fx.dm.ExecSQL(QStringLiteral("update ALGINST set ") + instellingen);
        // Two growers share auction code '03' and one has '01'. The tests on the grower number
        // boxes count on exactly this: two entries in one box, with 124 at index 1, and the single
        // entry 500 in the other.
        fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 123, '03')"));
        fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (2, 124, '03')"));
        fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (3, 500, '01')"));
        // The rows above went in by plain SQL, past the dataset, so the settings are read again
        // here. This has to be done before a test constructs its window, because the window gets
        // these same modules through modules().
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
        alg.VulEigenKwekernummers();
    }

    // What the start-up hands the main window.
    core::Modules modules() { return {fx.dm, alg, platform::installedDialogs()}; }

    // The order of these members matters: alg and vbn take fx.dm, and eab takes vbn as well. C++
    // builds them from top to bottom and destroys them in reverse, so no module outlives the one
    // it refers to.
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    masterdata::TDM_VBN vbn{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
};

// Finds a widget at any depth by object name and by type, so a widget of the right name but
// another class counts as missing. A miss is reported with the name, but EXPECT does not leave the
// function and null is returned; a test that wants to stop there adds its own ASSERT_NE.
template <typename W>
W *kind(const QWidget &venster, const char *naam)
{
    W *w = venster.findChild<W *>(QString::fromLatin1(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

// Gives the captions in tab order and leaves out the hidden ones. Hidden tabs keep their index,
// which is why the tests can call setCurrentIndex(7) on a window that shows only three tabs.
QStringList zichtbareTabs(const QTabWidget *tabs)
{
    QStringList titels;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            titels << tabs->tabText(i);
    }
    return titels;
}

// Which of a group's three choices are visible (isVisibleTo: the box itself may be hidden).
QString keuzes(const QWidget &venster, const char *veiling)
{
    QString uit;
    // The order here fixes the order of the letters in the result: first DC, then STW, then Geen.
    for (const char *keuze : {"DC", "STW", "Geen"}) {
        auto *knop = venster.findChild<QRadioButton *>(QStringLiteral("rb%1_%2").arg(QLatin1String(veiling), QLatin1String(keuze)));
        // One letter for each choice: X is visible and checked, o is visible and unchecked, - is
        // hidden, whether checked or not. So "-Xo" reads as: DC hidden, STW checked, Geen on
        // offer.
        uit += knop->isVisibleTo(knop->parentWidget()) ? (knop->isChecked() ? u'X' : u'o') : u'-';
    }
    return uit;
}

// Closes the window as a user who says Yes. The answer has to be queued before close(), since the
// question is asked inside that call. Only one Yes is queued, so it suits a window that has one
// question to ask.
void sluit(testsupport::TestDM &fx, TfrmMain &frm)
{
    fx.dialogs.answerYes();
    EXPECT_TRUE(frm.close());
}

// A dialog that can never be opened, for the launcher test: its constructor fails, so ToonForm has
// to cope with an exception before there is any window to show.
class Gooit : public QDialog {
public:
    explicit Gooit(QWidget *eigenaar)
        : QDialog(eigenaar)
    {
        // By now the QDialog base is complete and a child of its owner. The exception makes C++
        // destroy that base again, which also takes it off the owner's list of children.
        throw std::runtime_error("venster mislukt");
    }
};

} // namespace

TEST(TfrmMain, PagesAndTheirCaptions)
{
    // Six settings are switched on but only three delivery-note tabs are expected further down.
    // The others must not add a page of their own.
    Hoofdvenster h(QStringLiteral("FH_01 = 'J', VBA_01 = 'J', AI2_02 = 'J', VES_NW = 'J', VES_BW = 'J', DC = 'S'"));
    TfrmMain frm{h.modules()};
    deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
    frm.show();
    const auto *pcMain = kind<QTabWidget>(frm, "pcMain");
    EXPECT_EQ(zichtbareTabs(pcMain), (QStringList{QStringLiteral("EKT"), QStringLiteral("Factuurarchief"), QStringLiteral("Orders"),
                                                  QStringLiteral("EAB's"), QStringLiteral("Postvak in")}));
    // The page at index 5 exists and has its caption, yet it is absent from the list of five
    // visible tabs checked just above: it is hidden, not left out.
    EXPECT_EQ(pcMain->tabText(5), QStringLiteral("Floriday Functies"));
    EXPECT_EQ(pcMain->currentWidget()->objectName(), QStringLiteral("tsEAB"));

    const auto *pcEAB = kind<QTabWidget>(frm, "pcEAB");
    EXPECT_EQ(zichtbareTabs(pcEAB), (QStringList{QStringLiteral("FloraHolland Klok"), QStringLiteral("VBA Klok"), QStringLiteral("Ai2")}));
    EXPECT_FALSE(kind<QGroupBox>(frm, "pnlVBA_Planten")->isVisibleTo(&frm));
    EXPECT_EQ(kind<QLabel>(frm, "lbEAB_Tekst")->text(), QStringLiteral("EAB FLORAHOLLAND"));
    EXPECT_TRUE(frm.windowTitle().startsWith(QStringLiteral("Tulvermark Pro ")));
    EXPECT_FALSE(frm.MenuActie(QStringLiteral("beheer.kopers"))->isEnabled());

    frm.showNormal();
    frm.resize(1280, 800);
    // Leaves a picture of the window for a human to look at. The result of save() is not checked,
    // so a machine where the file cannot be written does not fail the test.
    frm.grab().save(QStringLiteral("/tmp/frmmain.png"));
    sluit(h.fx, frm);
}

// Ctrl+Alt+O switches the test mode on: its panel, the menu "Testfuncties"
// and the caption with the build; pressed again, all is as before.
TEST(TfrmMain, CtrlAltOShowsTheTestModeAndAgainHidesIt)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    frm.setGeometry(QRect(QPoint(0, 0), testsupport::KleinScherm));
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    // The helper toets() is given no window, so the key has to arrive through the focus. That is
    // why the window is first exposed and activated and one of its widgets gets the focus before a
    // key is pressed.
    QApplication::setActiveWindow(&frm);
    kind<QTabWidget>(frm, "pcMain")->setFocus();
    // Taken before the first key press. The last check compares with this text, so it proves that
    // the caption really comes back and not merely that it changes again.
    const QString titel = frm.windowTitle();
    QAction *testfuncties = nullptr;
    // The menu bar lists hidden actions too, so the menu can be found by its text while the test
    // mode is still off.
    for (QAction *menu : frm.menuBar()->actions())
        if (menu->text() == QStringLiteral("Testfuncties"))
            testfuncties = menu;
    ASSERT_NE(testfuncties, nullptr);
    const QWidget *pnlTest = kind<QWidget>(frm, "pnlTest");
    ASSERT_NE(pnlTest, nullptr);
    // Checks the three signs of the mode together, for on as well as off, so that none of them can
    // stay behind when the mode is switched.
    const auto testmodus = [&](bool aan) {
        EXPECT_EQ(pnlTest->isVisible(), aan);
        EXPECT_EQ(testfuncties->isVisible(), aan);
        EXPECT_EQ(frm.windowTitle(), aan ? QStringLiteral("Tulvermark Ordersystematiek (build %1)").arg(Get_BuildNummer()) : titel);
    };
    testmodus(false);
    testsupport::toets(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    testmodus(true);
    // The panel's check box can be clicked; it changes nothing else.
    testsupport::klik(frm, QStringLiteral("Antwoordadres = afzender"));
    testsupport::toets(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    testmodus(false);
    sluit(h.fx, frm);
}

// In test mode the Orders page shows its second panel: with the calculated
// fields switched off "allee data ophalen" reads the overview again without
// them (a line stored meanwhile comes along), switched on with them; and
// "Verversen" ends with the time it took, only in test mode.
TEST(TfrmMain, TestModeSecondPanelOnTheOrdersPage)
{
    Hoofdvenster h;
    testsupport::TestVbnDatabase vbnBestand;
    // This module gets a VBN file of its own through DataModuleCreate and serves the order modules
    // below. It stands apart from h.vbn, for which the fixture does not make that call and to
    // which h.eab stays tied.
    masterdata::TDM_VBN vbn{h.fx.dm};
    vbn.DataModuleCreate(vbnBestand.path(), h.fx.dialogs);
    orders::TDM_ORDERS dmOrders{h.fx.dm, vbn, h.fx.dialogs};
    orders::TDM_OrderRespons respons{h.fx.dm, vbn, dmOrders};
    orders::TDM_EKT ekt{h.fx.dm, vbn, h.fx.dialogs};
    // A line as the reader stores it: the working row and its received copy.
    const auto regel = [&](int item) {
        for (const char *tabel : {"ORDERS_ITEMS", "ORG_ORDERS_ITEMS"})
            h.fx.dm.ExecSQL(QStringLiteral("insert into %1 (ORDERNUMMER, ITEM, PRODUCTCODE, OMSCHRIJVING, RESP_STATUS) "
                                           "values (1, %2, 105560, 'Cymbidium', 0)")
                                .arg(QLatin1String(tabel))
                                .arg(item));
    };
    h.fx.dm.ExecSQL(QStringLiteral("insert into ORDERS (NUMMER, BERICHT_ID, TIJDSTEMPEL, STATUS) values (1, 'B1', current_timestamp, 0)"));
    // The first line is stored before the window exists and the second one long after it is shown.
    // The step from one row to two is what proves that the overview was read again.
    regel(1);
    TfrmMain frm{h.modules()};
    orders::installeerOrderPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), vbn, h.fx.beeldbank, h.eab, dmOrders, respons, ekt});
    frm.setGeometry(QRect(QPoint(0, 0), testsupport::KleinScherm));
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    QApplication::setActiveWindow(&frm);
    testsupport::klik(frm, QStringLiteral("Orders"));
    const QWidget *pnlTest2 = kind<QWidget>(frm, "pnlTest2");
    ASSERT_NE(pnlTest2, nullptr);
    // Being on the Orders page is not enough to show the panel. This check comes before the key
    // press, so the test also fails if the panel were simply always there.
    EXPECT_FALSE(pnlTest2->isVisible());
    kind<QTabWidget>(frm, "pcMain")->setFocus();
    testsupport::toets(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(pnlTest2->isVisible());
    for (const char *tekst : {"OrderEnRegelInfo.CalcFields", "DM.TransactieSTart", "commit", "allee data ophalen"}) {
        const QWidget *w = testsupport::bediening(frm, QString::fromLatin1(tekst));
        // Besides finding each control by its caption, this asks for pnlTest2 as its direct
        // parent, so a control of the same name elsewhere in the window does not pass.
        EXPECT_TRUE(w && w->parentWidget() == pnlTest2) << tekst;
    }

    auto *grid = kind<QTableView>(frm, "dbgOrderRegelInfo");
    const int status = testsupport::kolomVan(grid, QStringLiteral("Status"));
    // Reads the Status column afresh from the model at every call, one entry per row. The list
    // therefore tells two things at once: how many rows there are and whether the status text was
    // calculated. Two rows without calculated fields give two empty strings, not an empty list.
    const auto statussen = [&] {
        QStringList uit;
        for (int rij = 0; rij < grid->model()->rowCount(); ++rij)
            uit << grid->model()->index(rij, status).data().toString();
        return uit;
    };
    EXPECT_EQ(statussen(), QStringList{QStringLiteral("Openstaand")});
    // Stored straight in the database, without telling the window. The grid can only learn of it
    // through the button clicked below.
    regel(2);
    h.fx.dialogs.clear();
    // The check box starts switched on, so this first click turns the calculated fields off and
    // the second click, further down, turns them on again. Both times the data is fetched
    // afterwards, because the status texts are compared after a new read.
    testsupport::klik(frm, QStringLiteral("OrderEnRegelInfo.CalcFields"));
    testsupport::klik(frm, QStringLiteral("allee data ophalen"));
    EXPECT_EQ(h.fx.dialogs.texts(), (QStringList{QStringLiteral("Refresh_Orderinfo"), QStringLiteral("Refresh_Orderinfo klaar")}));
    EXPECT_EQ(statussen(), (QStringList{QString(), QString()}));
    testsupport::klik(frm, QStringLiteral("OrderEnRegelInfo.CalcFields"));
    testsupport::klik(frm, QStringLiteral("allee data ophalen"));
    EXPECT_EQ(statussen(), (QStringList{QStringLiteral("Openstaand"), QStringLiteral("Openstaand")}));

    h.fx.dialogs.clear();
    testsupport::klik(frm, QStringLiteral("Verversen"));
    const QStringList teksten = h.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message);
    // The size is asserted, not just expected, because the next line takes element 0 and an empty
    // list has none. The log is printed on failure to show which dialogs did appear.
    ASSERT_EQ(teksten.size(), 1) << h.fx.dialogs.texts().join(u'|').toStdString();
    // The anchors make the whole message a time and nothing else: "00:00:01" passes, "0:00:01" or
    // a text around it does not. The value itself is left open, since it depends on the machine.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(teksten[0]).hasMatch()) << teksten[0].toStdString();

    testsupport::toets(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(pnlTest2->isVisible());
    h.fx.dialogs.clear();
    testsupport::klik(frm, QStringLiteral("Verversen"));
    EXPECT_TRUE(h.fx.dialogs.texts().isEmpty()) << h.fx.dialogs.texts().join(u'|').toStdString();
    sluit(h.fx, frm);
}

TEST(TfrmMain, NoSwitchOnLeavesNoDeliveryNotePage)
{
    // 'N' and null both have to count as off, and FH_03 = 'J' does not bring a page on its own
    // either. The empty list below covers all three.
    Hoofdvenster h(QStringLiteral("FH_01 = 'N', FH_02 = null, FH_03 = 'J'"));
    TfrmMain frm{h.modules()};
    deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
    // This window is never shown. That works because a tab's own visibility and isVisibleTo() can
    // be asked of a window that is not on screen, where isVisible() would be false for every
    // widget. It is also destroyed without close(), so no closing question needs an answer.
    EXPECT_TRUE(zichtbareTabs(kind<QTabWidget>(frm, "pcEAB")).isEmpty());
    // A check box the settings hide is unchecked as well.
    EXPECT_FALSE(kind<QCheckBox>(frm, "cbFH_IB")->isVisibleTo(&frm));
}

TEST(TfrmMain, TransportGroupsFollowTheLetterAndThePage)
{
    // Three letters with three outcomes. 'a', in lower case, leaves one choice, so that is checked
    // and its box hidden. 'N' leaves two with STW already checked. 'S' leaves all three open with
    // none checked.
    Hoofdvenster h(QStringLiteral("FH_01 = 'J', VBA_01 = 'J', AI2_01 = 'J', DC = 'a', VBA_DC = 'N', AI2_DC = 'S'"));
    TfrmMain frm{h.modules()};
    deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
    frm.show();
    auto *pcEAB = kind<QTabWidget>(frm, "pcEAB");
    // Asks for real visibility, so the answer depends on the page that is current as well as on
    // the settings. The window must have been shown first, or this is false for every group.
    const auto zichtbaar = [&](const char *groep) { return kind<QGroupBox>(frm, groep)->isVisible(); };

    pcEAB->setCurrentIndex(0);
    EXPECT_EQ(keuzes(frm, "FH"), QStringLiteral("X--")); // one choice, checked, box hidden
    EXPECT_FALSE(zichtbaar("gbFH_Transportmiddel"));

    pcEAB->setCurrentIndex(2);
    EXPECT_EQ(keuzes(frm, "VBA"), QStringLiteral("-Xo")); // "Stapelwagen" preset
    EXPECT_TRUE(zichtbaar("gbVBA_Transportmiddel"));
    EXPECT_FALSE(zichtbaar("gbAi2_Transportmiddel"));
    EXPECT_EQ(kind<QLabel>(frm, "lbEAB_Tekst")->text(), QStringLiteral("EAB AALSMEER"));

    // The positions 0, 2 and 7 are fixed and count the hidden pages too. With only three switches
    // on, the third visible page still sits at index 7.
    pcEAB->setCurrentIndex(7);
    EXPECT_EQ(keuzes(frm, "Ai2"), QStringLiteral("ooo"));
    EXPECT_TRUE(zichtbaar("gbAi2_Transportmiddel"));
    EXPECT_FALSE(zichtbaar("gbVBA_Transportmiddel"));
    sluit(h.fx, frm);
}

TEST(TfrmMain, GrowerNumberPanelsShowWithTwoNumbersOnTheirAuctionsPages)
{
    Hoofdvenster h(QStringLiteral("FH_01 = 'J', VBA_01 = 'J'"));
    TfrmMain frm{h.modules()};
    deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
    frm.show();
    auto *pcEAB = kind<QTabWidget>(frm, "pcEAB");
    const auto *fh = kind<QComboBox>(frm, "cbKwekernummer_FH");
    const auto *vba = kind<QComboBox>(frm, "cbKwekernummer_FHA");
    // Traced from the fixture's rows: growers 123 and 124 carry code '03' and make two entries,
    // while 500 is the only one with '01'. The second box is filled and has its number selected
    // even though its panel never appears in this test.
    EXPECT_EQ(fh->count(), 2);
    EXPECT_EQ(vba->currentText(), QStringLiteral("500"));

    pcEAB->setCurrentIndex(0);
    EXPECT_TRUE(kind<QWidget>(frm, "pnlKwekernummer_FH")->isVisible());
    EXPECT_FALSE(kind<QWidget>(frm, "pnlKwekernummer_FHA")->isVisible());
    pcEAB->setCurrentIndex(2);
    EXPECT_FALSE(kind<QWidget>(frm, "pnlKwekernummer_FH")->isVisible());
    EXPECT_FALSE(kind<QWidget>(frm, "pnlKwekernummer_FHA")->isVisible()); // one number: nothing to choose
    sluit(h.fx, frm);
}

TEST(TfrmMain, SavedStatesComeBackAfterARestart)
{
    // Every choice made below has to be on offer, so the pages, the check box and the branches it
    // uses are switched on here. VES_RBG, for one, has to be on for the branch "Rijnsburg" to be
    // in the list.
    Hoofdvenster h(QStringLiteral("FH_01 = 'J', FH_02 = 'J', FH_IB = 'J', VBA_03 = 'J', VBA_DC = 'S', VES_NW = 'J', VES_RBG = 'J'"));
    {
        // The inner block plays the first session. The window is closed and destroyed at its end
        // while h lives on, so the second window can only get its state from what was kept outside
        // the first.
        TfrmMain frm{h.modules()};
        deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
        frm.show();
        kind<QTabWidget>(frm, "pcEAB")->setCurrentIndex(3);
        kind<QRadioButton>(frm, "rbVBA_BDO")->setChecked(true);
        kind<QRadioButton>(frm, "rbVBA_Geen")->setChecked(true);
        kind<QCheckBox>(frm, "cbFH_IB")->setChecked(true);
        kind<QComboBox>(frm, "cbKwekernummer_FH")->setCurrentIndex(1);
        kind<QComboBox>(frm, "cbEABFilter_Soort")->setCurrentIndex(2);
        kind<QComboBox>(frm, "cbEABFilter_Periode")->setCurrentIndex(2);
        kind<QComboBox>(frm, "dbcbVestiging_FH")->setCurrentIndex(1);
        frm.MenuActie(QStringLiteral("orders.eabvanopenstaande"))->trigger();
        sluit(h.fx, frm);
        // The log holds the closing question alone, so none of the choices above raised a message
        // of its own.
        EXPECT_EQ(h.fx.dialogs.texts(), QStringList{QStringLiteral("Tulvermark Afsluiten?")});
    }
    TfrmMain frm{h.modules()};
    deliverynotes::installeerEABPagina(frm, {h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab});
    frm.show();
    EXPECT_EQ(kind<QTabWidget>(frm, "pcEAB")->currentIndex(), 3);
    EXPECT_TRUE(kind<QRadioButton>(frm, "rbVBA_BDO")->isChecked());
    // The neighbour is checked as well: restoring rbVBA_BDO must also have taken the mark off this
    // one.
    EXPECT_FALSE(kind<QRadioButton>(frm, "rbVBA_DIS")->isChecked());
    EXPECT_TRUE(kind<QRadioButton>(frm, "rbVBA_Geen")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(frm, "cbFH_IB")->isChecked());
    EXPECT_EQ(kind<QComboBox>(frm, "cbKwekernummer_FH")->currentText(), QStringLiteral("124"));
    EXPECT_EQ(kind<QComboBox>(frm, "cbEABFilter_Soort")->currentIndex(), 2);
    // Some boxes are compared by text where the first session set an index. This ties the restored
    // position to its meaning: index 2 is "Afgelopen week", and index 1 of the grower numbers is
    // 124.
    EXPECT_EQ(kind<QComboBox>(frm, "cbEABFilter_Periode")->currentText(), QStringLiteral("Afgelopen week"));
    EXPECT_EQ(kind<QComboBox>(frm, "dbcbVestiging_FH")->currentText(), QStringLiteral("Rijnsburg"));
    EXPECT_TRUE(frm.MenuActie(QStringLiteral("orders.eabvanopenstaande"))->isChecked());
    sluit(h.fx, frm);
}

// The four combinations of unsent notes and answer. An unsent note changes the wording of the
// question but does not forbid closing: Yes closes and No keeps the window open in both
// situations.
TEST(TfrmMain, ClosingAsksFirstAndWarnsAboutUnsentNotes)
{
    struct Geval {
        bool onverzonden;
        bool ja;
        QString vraag;
    };
    const Geval gevallen[] = {
        {false, false, QStringLiteral("Tulvermark Afsluiten?")},
        {false, true, QStringLiteral("Tulvermark Afsluiten?")},
        {true, true, QStringLiteral("Niet alle EAB's zijn verzonden. U kunt dit bij een volgende sessie alsnog doen.\n"
                                    "Programma afsluiten ?")},
        {true, false, QStringLiteral("Niet alle EAB's zijn verzonden. U kunt dit bij een volgende sessie alsnog doen.\n"
                                     "Programma afsluiten ?")},
    };
    for (const Geval &g : gevallen) {
        // A new database for every case. Otherwise the note of one case and the dialogs logged for
        // it would still be there in the next.
        Hoofdvenster h;
        if (g.onverzonden)
            h.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, AFGEDRUKT) values (1, current_timestamp, 'J')"));
        TfrmMain frm{h.modules()};
        frm.show();
        g.ja ? h.fx.dialogs.answerYes() : h.fx.dialogs.answerNo();
        // close() returns whether the window accepted the request, so the given answer is also the
        // expected result.
        EXPECT_EQ(frm.close(), g.ja);
        EXPECT_EQ(h.fx.dialogs.texts(), QStringList{g.vraag});
        // After No the window is still open. It is closed properly here, once the dialogs have
        // been compared, because this adds another question to the log.
        if (!g.ja)
            sluit(h.fx, frm);
    }
}

TEST(TfrmMain, ClosingOffersTheOldCodeListsRefreshAndCancelKeepsItOpen)
{
    Hoofdvenster h(QStringLiteral("CHECK_VBN = 'J', VBNDATA_Datum = '2020-01-02'"));
    testsupport::TestVbnDatabase vbnBestand;
    masterdata::TDM_VBN vbn{h.fx.dm};
    vbn.DataModuleCreate(vbnBestand.path(), h.fx.dialogs);
    // The second argument hands the code lists to the window; the other tests leave it out.
    // CHECK_VBN and the old date above complete the conditions for the offer. The date is stored
    // as 2020-01-02 and appears in the question as 02-01-2020.
    TfrmMain frm{h.modules(), &vbn};
    frm.show();
    // The answers are used in order: Yes to closing, then Cancel to the refresh. Cancel overrules
    // the earlier Yes, so close() returns false and the window stays.
    h.fx.dialogs.answerYes().answerCancel();
    EXPECT_FALSE(frm.close());
    EXPECT_EQ(h.fx.dialogs.texts(),
              (QStringList{QStringLiteral("Tulvermark Afsluiten?"),
                           QStringLiteral("De VBN-Data is verouderd (laatst bijgewerkt op 02-01-2020). Wilt u deze nu bijwerken ? "
                                          "(dit kan even duren, sluit Tulvermark niet af)")}));
    // With the check switched off only the plain closing question is left, which the single Yes in
    // sluit() answers.
    h.fx.dm.ExecSQL(QStringLiteral("update ALGINST set CHECK_VBN = 'N'"));
    sluit(h.fx, frm);
}

// Closing on a database connection that was lost and cannot be opened again:
// the grower reads why once, and the program still closes.
TEST(TfrmMain, ClosingOnAConnectionThatCannotBeReopenedSaysSoOnceAndStillCloses)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    frm.show();
    // A QSqlDatabase is a handle: this copy and the one in the data module stand for the same
    // connection. Closing and renaming it here is therefore what the window will notice.
    QSqlDatabase db = h.fx.dm.sqlConn();
    const QString pad = db.databaseName();
    // The datasets go first, while their connection is still open. The new name then points to a
    // file that does not exist, so each attempt to reopen has to fail.
    h.fx.dm.SluitAlleDatasets();
    db.close();
    db.setDatabaseName(pad + QStringLiteral(".weg"));

    h.fx.dialogs.answerYes();
    EXPECT_TRUE(frm.close());
    EXPECT_EQ(h.fx.dialogs.texts(),
              (QStringList{QStringLiteral("sqlConn niet verbonden !?"), QStringLiteral("Tulvermark Afsluiten?")}));
    // Puts the real name back and opens the connection again, so that the fixture is cleaned up
    // with a working database. An empty optional means that opening gave no error.
    db.setDatabaseName(pad);
    EXPECT_EQ(platform::openConnection(db), std::nullopt);
}

TEST(TfrmMain, LauncherHoldsTheBusyFlagAndAlwaysReleasesIt)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    frm.show();
    bool bezigTijdensVenster = false;
    // The flag is read inside the factory, which shows that ToonForm raises it before the dialog
    // is even built, not just while it is on screen.
    frm.ToonForm([&](QWidget *eigenaar) {
        bezigTijdensVenster = frm.Bezig();
        auto venster = std::make_unique<QDialog>(eigenaar);
        // Queued, so it runs only when the dialog's own event loop turns. A direct call would come
        // before the dialog is opened, and then nobody would be there to close it.
        QMetaObject::invokeMethod(venster.get(), &QDialog::accept, Qt::QueuedConnection);
        return venster;
    });
    EXPECT_TRUE(bezigTijdensVenster);
    EXPECT_FALSE(frm.Bezig());

    // The other way to launch, by type and with a dataset. The exception has to reach the caller
    // unchanged, and the flag must be down again afterwards, or the window would stay busy for
    // good.
    EXPECT_THROW(frm.ToonForm<Gooit>(h.fx.dm.cdsKopers), std::runtime_error);
    EXPECT_FALSE(frm.Bezig());
    sluit(h.fx, frm);
}

TEST(TfrmMain, MailTickWhileBusyRunsWhenTheFlagClears)
{
    Hoofdvenster h(QStringLiteral("INTERVAL1 = 5"));
    TfrmMain frm{h.modules()};
    frm.show();
    auto *timer = frm.findChild<QTimer *>(QStringLiteral("Timer"));
    EXPECT_TRUE(timer->isActive());
    // The setting is in minutes and the timer in milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(timer->interval(), 300000);

    int gepold = 0;
    frm.installeerMailronde([&](bool automatisch) {
        EXPECT_TRUE(automatisch); // the timer's round: nobody need be there
        ++gepold;
    });
    frm.SetBezig(true);
    EXPECT_EQ(kind<QLabel>(frm, "StatusBar1Panel3")->text(), QStringLiteral("busy"));
    // Sends the timer's signal by hand, so the test need not wait five minutes. The window is
    // busy, so the round may not run yet; it has to be remembered until SetBezig(false).
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(gepold, 0);
    frm.SetBezig(false);
    EXPECT_EQ(gepold, 1);
    EXPECT_TRUE(timer->isActive());
    // A second busy spell without a tick in between. If the remembered tick were not cleared when
    // it ran, the count would become 2 here.
    frm.SetBezig(true);
    frm.SetBezig(false);
    EXPECT_EQ(gepold, 1); // the missed tick ran once

    // An interval of 0 means no mail timer. The order counts: change the row, read the settings
    // dataset again, and only then set the timer, so that the new value is there to be used.
    h.fx.dm.ExecSQL(QStringLiteral("update ALGINST set INTERVAL1 = 0"));
    h.fx.dm.DatasetVerversen(h.fx.dm.cdsAlginst);
    frm.MailTimerInstellen();
    EXPECT_FALSE(timer->isActive());
    sluit(h.fx, frm);
}

TEST(TfrmMain, CommandLineOffersFilesToTheReader)
{
    Hoofdvenster h;
    QTemporaryDir map;
    const QString bericht = map.filePath(QStringLiteral("bericht.edi"));
    const QString hoofdletters = map.filePath(QStringLiteral("SCRIPT.QXS"));
    // Only these two files are created, and they stay empty because the reader in this test just
    // notes the path. The two other names given below do not exist on disk.
    for (const QString &pad : {bericht, hoofdletters}) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TfrmMain frm{h.modules()};
    QStringList gelezen;
    frm.installeerBerichtLezer([&](const QString &bestand) { gelezen << bestand; });
    h.fx.dialogs.answerYes().answerNo().answerNo();
    // Four parameters, two questions. The message file is offered and accepted, weg.txt and x.qxs
    // do not exist and are passed over in silence, and SCRIPT.QXS is offered as an ordinary file:
    // with its extension in capitals it is not taken for a script. Its No keeps it from the
    // reader.
    frm.VerwerkParameters({bericht, map.filePath(QStringLiteral("weg.txt")), hoofdletters, map.filePath(QStringLiteral("x.qxs"))});
    EXPECT_EQ(h.fx.dialogs.texts(), (QStringList{QStringLiteral("Bestand inlezen ?\n") + bericht,
                                                 QStringLiteral("Bestand inlezen ?\n") + hoofdletters}));
    EXPECT_EQ(gelezen, QStringList{bericht});

    // A script the user declines is left alone.
    const QString script = map.filePath(QStringLiteral("upgrade.qxs"));
    // The temporary QFile creates the file and closes it again at the end of this statement, so an
    // empty script is enough for the question to be asked.
    QFile(script).open(QIODevice::WriteOnly);
    h.fx.dialogs.clear();
    h.fx.dialogs.answerNo();
    frm.VerwerkParameters({script});
    EXPECT_EQ(h.fx.dialogs.texts(), QStringList{QStringLiteral("Script uitvoeren?\n") + script});
    EXPECT_TRUE(QFile::exists(script));
}

TEST(TfrmMain, ASubsystemInstallsAPageAndAMenuActionByIdentifier)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    // The installer's view of the window: subsystems get the Shell interface, so the calls below
    // go through it, while the results are checked on the window itself.
    core::Shell &shell = frm;
    int gestart = 0;
    shell.menuActie(QStringLiteral("beheer.kopers"), [&] { ++gestart; });
    auto *inhoud = new QLabel(QStringLiteral("orders"));
    // Hands the label over: it becomes a child of the page, and Qt then deletes it together with
    // the window. The parent's name checked below shows that it landed directly on the page asked
    // for.
    shell.vulPagina(QStringLiteral("tsOrders"), inhoud);

    QAction *kopers = frm.MenuActie(QStringLiteral("beheer.kopers"));
    EXPECT_EQ(kopers->text(), QStringLiteral("Kopers"));
    EXPECT_TRUE(kopers->isEnabled());
    kopers->trigger();
    EXPECT_EQ(gestart, 1);
    EXPECT_EQ(inhoud->parentWidget()->objectName(), QStringLiteral("tsOrders"));
    // An item to which no subsystem has attached anything stays grey. In the same way "Kopers" was
    // only enabled by the call above.
    EXPECT_FALSE(frm.MenuActie(QStringLiteral("mail.verwerken"))->isEnabled());

    // Mistakes of an installer stop the start.
    EXPECT_THROW(shell.menuActie(QStringLiteral("beheer.kopers"), [] {}), ShellFout);
    // "kooper" is a misspelling on purpose: an unknown identifier has to be refused just like one
    // that is already taken. The lines after it ask the same of pages, and of a second mail round.
    EXPECT_THROW(shell.menuActie(QStringLiteral("beheer.kooper"), [] {}), ShellFout);
    EXPECT_THROW(shell.vulPagina(QStringLiteral("tsOrders"), new QLabel), ShellFout);
    EXPECT_THROW(shell.vulPagina(QStringLiteral("tsOnbekend"), new QLabel), ShellFout);
    shell.installeerMailronde([](bool) {});
    EXPECT_THROW(shell.installeerMailronde([](bool) {}), ShellFout);
}

// Error dialogs that stay open for a while, as a real one does, with the event
// loop running meanwhile.
class TragerFoutvenster final : public platform::Dialogs {
public:
    void showMessage(const QString &) override {}
    void warning(const QString &) override {}
    void error(const QString &) override
    {
        // The counters go up before the waiting and `open` goes down after it. Were a second error
        // to arrive during the wait, `open` would reach 2 and maxOpen would keep that value.
        ++getoond;
        ++open;
        maxOpen = std::max(maxOpen, open);
        // Once true this stays true, so one error raised with the timer still running is enough to
        // fail the test. The test has to fill in `timer` before the first tick, since it is used
        // here without a check.
        timerLiepTijdensFout = timerLiepTijdensFout || timer->isActive();
        // A nested loop of 80 ms keeps events flowing as an open modal dialog does. Without it no
        // timer could fire in the meantime, and the test would prove nothing about a second error.
        QEventLoop lus;
        QTimer::singleShot(80, &lus, &QEventLoop::quit);
        lus.exec();
        --open;
    }
    bool confirm(const QString &) override { return true; }
    platform::Answer ask(const QString &, platform::Buttons, platform::DialogIcon, platform::Answer) override
    {
        return platform::Answer::Yes;
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override { return {}; }

    QTimer *timer = nullptr;
    int getoond = 0;
    int open = 0;
    int maxOpen = 0;
    bool timerLiepTijdensFout = false;
};

TEST(TfrmMain, ATimersErrorIsShownOnceWhileTheTimerWaits)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    int ticks = 0;
    // At 5 ms the timer would fire many times during one 80 ms dialog. Only when it is held while
    // the error is shown do the counts below come out.
    QTimer *timer = frm.voegTimerToe(QStringLiteral("tiTest"), 5, [&] {
        ++ticks;
        throw std::runtime_error("timer mislukt");
    });
    auto venster = std::make_unique<TragerFoutvenster>();
    TragerFoutvenster *fouten = venster.get();
    fouten->timer = timer;
    // The fixture's answerer stays alive meanwhile: the central module holds it.
    auto fixtuur = platform::setDialogs(std::move(venster));

    QEventLoop lus;
    // Traced: the first tick comes after about 5 ms and its dialog lasts until about 85 ms. At 60
    // ms this quits the outer loop, which can return only when the inner one is done. The timer is
    // then stopped before anything is compared.
    QTimer::singleShot(60, &lus, &QEventLoop::quit); // ends inside the first error's dialog
    lus.exec();
    timer->stop();
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(fouten->getoond, ticks); // every failure told once
    EXPECT_EQ(fouten->maxOpen, 1);     // never a second dialog on top of the first
    EXPECT_FALSE(fouten->timerLiepTijdensFout);
    // Gives the fixture its own dialogs back. The slow ones are destroyed in this statement, so
    // `fouten` may not be used after it.
    platform::setDialogs(std::move(fixtuur));
}

TEST(TfrmMain, AnActionsErrorIsShownOnceAndGoesNoFurther)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    // Two ways for an action to break off: an ordinary exception, whose text the user gets to see,
    // and a silent abort that shows nothing. Both have to be caught before they reach Qt, so that
    // trigger() simply returns.
    frm.menuActie(QStringLiteral("beheer.kopers"), [] { throw std::runtime_error("mislukt"); });
    frm.menuActie(QStringLiteral("beheer.locaties"), [] { platform::abortSilently(); });
    frm.MenuActie(QStringLiteral("beheer.kopers"))->trigger();
    frm.MenuActie(QStringLiteral("beheer.locaties"))->trigger();
    EXPECT_EQ(h.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error), QStringList{QStringLiteral("mislukt")});
    // Counts dialogs of every kind, so the silent abort may not leave a message or warning behind
    // either.
    EXPECT_EQ(h.fx.dialogs.texts().size(), 1);
}

TEST(TfrmMain, MaintenanceItemsOfTheTestMenu)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    const deliverynotes::Modules modules{h.fx.dm, h.alg, platform::installedDialogs(), h.vbn, h.fx.beeldbank, h.eab};
    core::installeer(frm, modules);
    deliverynotes::installeer(frm, modules);
    // An old number on purpose, so that the menu item has something to change. Afterwards the
    // database must carry the build number of the program.
    h.fx.dm.ExecSQL(QStringLiteral("update ALGINST set VERSIENUMM = 1"));
    frm.MenuActie(QStringLiteral("test.versienummer"))->trigger();
    EXPECT_EQ(h.fx.dm.versie().Get_DatabaseVersie(), Get_BuildNummer());
    EXPECT_TRUE(h.fx.dialogs.texts().isEmpty()); // without asking

    // "Alle EAB's verwijderen" asks twice; one No keeps the notes. Yes twice
    // deletes them with their lots and what hangs on those.
    h.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER) values (1)"));
    h.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (101, 1)"));
    h.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (101, 301)"));
    // The first Yes leads to the second question and the No there must stop it. The log at the end
    // shows both questions twice, so this round really got as far as the second one.
    h.fx.dialogs.answerYes().answerNo();
    frm.MenuActie(QStringLiteral("test.eabsverwijderen"))->trigger();
    EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB")), 1);
    h.fx.dialogs.answerYes().answerYes();
    frm.MenuActie(QStringLiteral("test.eabsverwijderen"))->trigger();
    EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB")), 0);
    EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PARTIJEN")), 0);
    EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PARTIJ_BRIEF")), 0);
    const QStringList vragen{QStringLiteral("Alle EAB's worden gewist! Wil u doorgaan ?"),
                             QStringLiteral("Nogmaals : Alle EAB's worden gewist! Wil u doorgaan ?")};
    EXPECT_EQ(h.fx.dialogs.texts(), vragen + vragen);
}

TEST(TfrmMain, CommandLineScriptRunsFromTheProgramFolderAndOffersTheVersionUpdate)
{
    upgradetest::Omgeving o;
    // The application version belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QString oudeVersie = QCoreApplication::applicationVersion();
    // The last part, 300, is the build number. The database starts at 200 and the script logs 205,
    // so the three numbers cannot be confused: the log must hold 205 and the version must end at
    // 300, taken from the program and not from the script.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.2.0.300"));
    o.zetVersie(200);
    QTemporaryDir elders;
    const QString script = elders.filePath(QStringLiteral("extra.qxs"));
    upgradetest::schrijf(script, upgradetest::logScript(205, true));

    masterdata::TDM_VBN vbn{o.fx.dm};
    deliverynotes::TDM_EAB eab{o.fx.dm, vbn, o.fx.beeldbank, o.fx.dialogs}; // the main window's note list
    TDMAlg alg{o.fx.dm};
    TfrmMain frm{core::Modules{o.fx.dm, alg, platform::installedDialogs()}};
    o.fx.dialogs.answerYes().answerYes().answerYes();
    frm.VerwerkParameters({script});
    // The texts are compared to the letter, including the space in front of "Script uitgevoerd".
    EXPECT_EQ(o.fx.dialogs.texts(), (QStringList{QStringLiteral("Script uitvoeren?\n") + script, QStringLiteral(" Script uitgevoerd"),
                                                 QStringLiteral("Versienummer bijwerken ?"), QStringLiteral("nummer")}));
    // The script was offered from another folder. It has to be gone there and present in the
    // program folder, so it is moved and not copied.
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_TRUE(QFile::exists(QDir(o.programma.path()).filePath(QStringLiteral("extra.qxs"))));
    EXPECT_EQ(o.gelogd(), QStringList{QStringLiteral("205")});
    EXPECT_EQ(o.versie(), QStringLiteral("300"));
    QCoreApplication::setApplicationVersion(oudeVersie);
}

// "Extra > Sorteerkenmerken Conversie" loses no sort code. A database without
// the old product columns has nothing to convert: it says so in Dutch and
// asks nothing. With the old columns "Ja" lets them replace the codes at
// their positions, "Nee" keeps the stored ones, "Annuleren" changes nothing;
// codes at other positions, of products without old codes and products
// without VBN code stay every time.
TEST(TfrmMain, SortCodeConversionFromTheMenuLosesNothing)
{
    struct Geval {
        bool oudeKolommen;
        const char *knop; // nullptr: no question is asked
        const char *roos;
        QString melding;
    };
    const QString geenOude = QStringLiteral("Er zijn geen oude sorteerkodes om om te zetten. De sorteerkodes van uw producten zijn niet gewijzigd.");
    const QString alleOmgezet = QStringLiteral("Alle 2 sorteerkodes zijn correct omgezet in de nieuwe structuur");
    // The codes read as position:code=value. Product 1 starts with "1:S20=60 5:S50=A" and has old
    // codes S21=L and S05=70 for positions 1 and 2. "Ja" replaces position 1 and fills 2; "Nee"
    // keeps S20 and still fills the free position 2. Both report two codes, and position 5 is
    // never touched.
    const std::vector<Geval> gevallen{
        {false, nullptr, "1:S20=60 5:S50=A", geenOude},
        {true, "Ja", "1:S21=L 2:S05=70 5:S50=A", alleOmgezet},
        {true, "Nee", "1:S20=60 2:S05=70 5:S50=A", alleOmgezet},
        {true, "Annuleren", "1:S20=60 5:S50=A", QString()},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.knop ? g.knop : "zonder oude kolommen");
        Hoofdvenster h;
        testsupport::TestVbnDatabase vbnBestand;
        h.vbn.DataModuleCreate(vbnBestand.path(), h.fx.dialogs);
        const auto sql = [&](const QString &opdracht) { h.fx.dm.ExecSQL(opdracht); };
        if (g.oudeKolommen) {
            // A fresh database lacks the old columns, so they are added here in four pairs. arg()
            // fills in every %1, so n = 2 gives SORTEERKD2 and SK2_WAARDE.
            for (int n = 1; n <= 4; ++n)
                sql(QStringLiteral("alter table PRODUKT add SORTEERKD%1 varchar(3), add SK%1_WAARDE varchar(3)").arg(n));
        }
        // Three products for three rules: 1 has a VBN code and, in the cases with old columns, old
        // sort codes; 2 has no VBN code; 3 has a VBN code but no old codes. The stored codes of 2
        // and 3 must come through every case unchanged.
        sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'ROOS', '104935')"));
        sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (2, 'EIGEN', NULL)"));
        sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (3, 'TULP', '104935')"));
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S20', '60', 1)"));
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S50', 'A', 5)"));
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (2, 'S98', 'X', 1)"));
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (3, 'S20', '40', 1)"));
        // Only the first two of the four pairs are filled. The rest stay null and are not counted,
        // hence "Alle 2" in the message.
        if (g.oudeKolommen)
            sql(QStringLiteral("update PRODUKT set SORTEERKD1 = 'S21', SK1_WAARDE = 'L', SORTEERKD2 = 'S05', SK2_WAARDE = '70' where NUMMER = 1"));
        TfrmMain frm{h.modules()};
        masterdata::installeer(frm, masterdata::Modules{{h.fx.dm, h.alg, platform::installedDialogs()}, h.vbn});
        frm.setGeometry(QRect(QPoint(0, 0), testsupport::KleinScherm));
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
        // Clears what the start may have logged, since the whole log is compared after the menu
        // item has run.
        h.fx.dialogs.clear();
        if (g.knop)
            testsupport::antwoord(h.fx.dialogs, QString::fromLatin1(g.knop));

        testsupport::menu(frm, {QStringLiteral("Extra"), QStringLiteral("Sorteerkenmerken Conversie")});

        QStringList verwacht;
        if (g.knop)
            verwacht << QStringLiteral("Tabel EAB_Produkt_sorteerkode eerst leegmaken ? ");
        if (!g.melding.isEmpty())
            verwacht << g.melding;
        EXPECT_EQ(h.fx.dialogs.texts(), verwacht);
        const auto sorteerkoden = [&](int produkt) {
            // Joins the codes of one product into a single text, ordered by position. coalesce is
            // needed because a null value would make the whole joined text null, and list() skips
            // nulls: the code would then seem to have vanished.
            return h.fx.dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select BRIEFPOS || ':' || trim(SORTEERKOD) || '=' || "
                                                       "coalesce(WAARDE, '') r from EAB_PRODUKT_SORTEERKODE where PRODUKT = %1 order by BRIEFPOS)")
                                            .arg(produkt));
        };
        EXPECT_EQ(sorteerkoden(1), QString::fromLatin1(g.roos));
        EXPECT_EQ(sorteerkoden(2), QStringLiteral("1:S98=X"));
        EXPECT_EQ(sorteerkoden(3), QStringLiteral("1:S20=40"));
        EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from PRODUKT")), 3);
        sluit(h.fx, frm);
    }
}

TEST(TfrmMain, CleanUpOpensFromItsMenuItem)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    core::installeer(frm, {h.fx.dm, h.alg, platform::installedDialogs()});
    h.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (1, '01.03.2020')"));
    h.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (2, CURRENT_DATE)"));
    bool gezien = false;
    // Set up before trigger(), which does not return while the dialog is open. The shot goes off
    // in the dialog's own event loop, finds the dialog, does the work in it and closes it with
    // accept().
    QTimer::singleShot(0, &frm, [&] {
        auto *opschonen = frm.findChild<core::TfrmOh_Opschonen *>();
        ASSERT_TRUE(opschonen && opschonen->isVisible());
        gezien = true;
        // The limit of thirty days ago falls between the two notes: the one of March 2020 is older
        // and goes, the one dated today stays. That leaves the count of 1 below.
        opschonen->dtEAB->setDate(QDate::currentDate().addDays(-30));
        opschonen->cbEAB->setChecked(true);
        h.fx.dialogs.answerYes();
        opschonen->OpschonenClick();
        opschonen->accept();
    });
    frm.MenuActie(QStringLiteral("extra.opschonen"))->trigger();
    // Shows that the block above ran to the point where it had found the dialog; if the menu item
    // opened nothing, this fails.
    EXPECT_TRUE(gezien);
    EXPECT_EQ(h.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB")), 1);
    EXPECT_EQ(h.fx.dialogs.texts().last(), QStringLiteral("De gegevens zijn opgeschoond"));
}

TEST(TfrmMain, ThePhotoBookHasThreeEntriesTwoOfThemHidden)
{
    Hoofdvenster h;
    TfrmMain frm{h.modules()};
    // Identifier and caption of each entry. The captions are compared exactly, including the two
    // spaces before PLANTION.
    const QList<std::pair<const char *, QString>> entries{
        {"beheer.fotoboek", QStringLiteral("Tulvermark Fotoboek beheer")},
        {"beheer.fotoboek.beeldid", QStringLiteral("Beelden / Foto's : BeeldID-beheer")},
        {"beheer.fotoboek.plantion", QStringLiteral("Beelden / Foto's : BeeldID-beheer  PLANTION")}};
    for (const auto &[id, text] : entries) {
        QAction *entry = frm.MenuActie(QString::fromLatin1(id));
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->text(), text);
        // Only the first entry may be visible. The other two must still exist under their
        // identifiers, so that they can be looked up while hidden.
        EXPECT_EQ(entry->isVisible(), text == QStringLiteral("Tulvermark Fotoboek beheer"));
    }
}
