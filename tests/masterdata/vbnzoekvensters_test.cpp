// The VBN dialogs: a location found by name and type, a company found by name
// within the caller's role (each returned as its company code), and the
// product viewer.
#include "core/database/dmalg.h"
#include "masterdata/forms/codelists/frmselect_bedrijf.h"
#include "masterdata/forms/codelists/frmselect_locatie.h"
#include "masterdata/forms/codelists/codelijstvragen.h"
#include "masterdata/forms/codelists/frmvbnproductinfo.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/masterdata/vensterhulp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

using namespace vensterhulp;

// Each metDialoog call comes before the call that opens the dialog: the selection blocks until the
// dialog closes, and the queued action runs inside its event loop. In the other order the test
// would hang on an open dialog.
TEST(TfrmSelect_Locatie, SearchesByNameAndTypeAndReturnsTheCompanyCode)
{
    VbnModule m;
    m.start();
    core::TDMAlg alg{m.hoofd};
    const masterdata::Modules modules{{m.hoofd, alg, m.dialogs}, m.dm};
    metDialoog([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecteren VBN-Locatie"));
        QTest::keyClicks(kind<QLineEdit>(d, "edNaam"), QStringLiteral("van der meer"));
        // Typing only starts the search timer. Calling Zoeken directly gives the result at once,
        // so the test does not depend on the timer's interval.
        EXPECT_TRUE(kind<QTimer>(d, "tmZoeken")->isActive());
        qobject_cast<masterdata::TfrmSelect_Locatie *>(d)->Zoeken();
        auto *grid = kind<QTableView>(d, "grid");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // The type takes effect without another call of Zoeken: of the two rows found by name, one
        // is left.
        kind<QComboBox>(d, "cbType")->setCurrentIndex(2); // Box
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Van der Meer box A112"));
        foto(d, QStringLiteral("frmselect_locatie"));
        klik(d, "btnOK");
    });
    EXPECT_EQ(masterdata::SelecteerVBNLocatie(modules), QStringLiteral("8712043000009"));

    // Cancelling gives an empty string, also right after a search that did find a location.
    metDialoog([](QWidget *d) { klik(d, "btnAnnuleren"); });
    EXPECT_EQ(masterdata::SelecteerVBNLocatie(modules), QString());
}

// Name and role narrow the list straight away, while a typed number waits for its own timer. The
// second dialog shows what remains of the first one's search.
TEST(TfrmSelect_Bedrijf, SearchesByNameWithinTheRole)
{
    VbnModule m;
    m.start();
    core::TDMAlg alg{m.hoofd};
    const masterdata::Modules modules{{m.hoofd, alg, m.dialogs}, m.dm};
    metDialoog([](QWidget *d) {
        EXPECT_EQ(kind<QComboBox>(d, "cbSoort")->currentText(), QStringLiteral("Kopers"));
        auto *grid = kind<QTableView>(d, "grid");
        QTest::keyClicks(kind<QLineEdit>(d, "edNaam"), QStringLiteral("westland"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("3105"));
        // "51" does not occur in 3105, the number of the row on show, so a search on it that ran
        // at once could be expected to change the grid.
        QTest::keyClicks(kind<QLineEdit>(d, "edNummer"), QStringLiteral("51"));
        EXPECT_TRUE(kind<QTimer>(d, "tmNummer")->isActive());
        EXPECT_EQ(grid->model()->rowCount(), 1); // the number waits for its timer
        foto(d, QStringLiteral("frmselect_bedrijf"));
        klik(d, "btnOK");
    });
    EXPECT_EQ(masterdata::SelecteerBedrijf(modules, core::TSoortBedrijf::sbKopers), QStringLiteral("8713387000007"));

    // Counted in the table, so the expected number of agents follows the code lists in use and is
    // not fixed here.
    const int agenten = m.dm.Get_IntValue(QStringLiteral("select count(*) from BEDRIJFSCODE where BEDRIJFSROL = 'A'"));
    metDialoog([agenten](QWidget *d) {
        kind<QComboBox>(d, "cbSoort")->setCurrentIndex(1);
        auto *grid = kind<QTableView>(d, "grid");
        EXPECT_EQ(grid->model()->rowCount(), 0); // the set is still searched on "westland"
        // Nothing was typed in this second dialog, so a new search drops the old name and lists
        // every company with role A.
        qobject_cast<masterdata::TfrmSelect_Bedrijf *>(d)->Zoeken();
        EXPECT_EQ(grid->model()->rowCount(), agenten);
        klik(d, "btnAnnuleren");
    });
    EXPECT_EQ(masterdata::SelecteerBedrijf(modules, core::TSoortBedrijf::sbKopers), QString());
}

// Follows the code key by key: letters are refused, a code that does not exist empties the
// description, and an existing one fills the labels and the grid of characteristics.
TEST(TfrmVBNProductinfo, ShowsTheProductOfTheTypedCode)
{
    VbnModule m;
    m.start();
    masterdata::TfrmVBNProductinfo w(m.dm);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The "x" is dropped on entry, which leaves 1049359. That is no known product, so the
    // description is empty; one Backspace makes it 104935 and the product appears.
    QTest::keyClicks(w.edProductcode, QStringLiteral("104935x9"));
    EXPECT_EQ(w.edProductcode->text(), QStringLiteral("1049359"));
    EXPECT_EQ(kind<QLabel>(&w, "lbOmschrijving")->text(), QString());
    QTest::keyClick(w.edProductcode, Qt::Key_Backspace);
    EXPECT_EQ(kind<QLabel>(&w, "lbOmschrijving")->text(), QStringLiteral("Rosa grootbloemig Avalanche+"));
    EXPECT_EQ(kind<QLabel>(&w, "lbAfkorting")->text(), QStringLiteral("R GR AVALANCHE+"));
    EXPECT_FALSE(kind<QLabel>(&w, "lbToepassing")->text().isEmpty());
    EXPECT_GT(kind<QTableView>(&w, "grdKenmerken")->model()->rowCount(), 0);
    foto(&w, QStringLiteral("frmvbnproductinfo"));
}

// The viewer is modal, so the description is read while it is open and checked after it has
// closed. Capturing getoond by reference works because ToonVBNProductinfo does not return before
// reject() closes the dialog.
TEST(ToonVBNProductinfo, OpensTheViewerOnTheCode)
{
    VbnModule m;
    m.start();
    QString getoond;
    metDialoog([&](QWidget *d) {
        getoond = kind<QLabel>(d, "lbOmschrijving")->text();
        qobject_cast<QDialog *>(d)->reject();
    });
    masterdata::ToonVBNProductinfo(m.hoofd, m.dm, 104935);
    EXPECT_EQ(getoond, QStringLiteral("Rosa grootbloemig Avalanche+"));
}
