// The container and loading lists as a grower meets them: a row added through
// the dialog, found in the list and deleted again.
#include "masterdata/forms/tables/ffusten.h"
#include "masterdata/forms/tables/frmbelading.h"
#include "masterdata/forms/tables/masterlijstvenster.h"
#include "tests/masterdata/stamlijstfixture.h"
#include "tests/masterdata/vensterhulp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include <memory>

using namespace vensterhulp;

namespace {

// Reads one column as text through the grid's model, top to bottom, so both content and row order
// can be compared.
QStringList gridKolom(QTableView *grid, int kolom)
{
    QStringList waarden;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        waarden << grid->model()->index(r, kolom).data().toString();
    return waarden;
}

} // namespace

// Runs one packaging code through add, edit and delete. The dialog steps are handed to metDialoog
// before the button that opens the dialog is clicked, because that click has to find them ready.
TEST(TFFusten, AddFromTheVBNListFindAndDelete)
{
    StamlijstModules m;
    // Written by SQL, outside the dataset, so the refresh below is needed before the list can show
    // it. Its number 1 also makes the new row number 2.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into FUSTEN (NUMMER, KODE, OMSCHRIJV) values (1, '212', 'Tray')"));
    masterdata::TFFusten w(m.modules);
    w.dataset()->refresh();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Invoer Fustkode"));
    foto(&w, QStringLiteral("ffusten"));

    metDialoog([&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nieuwe fustkode toevoegen"));
        // OK without a code must leave the dialog open. The message it gives is checked after the
        // dialog has closed, from the recorded texts.
        klik(d, "btnOK");
        EXPECT_TRUE(d->isVisible());
        auto *kode = kind<QLineEdit>(d, "edKODE");
        // The field drops the letter: typing 5x33 leaves 533.
        QTest::keyClicks(kode, QStringLiteral("5x33"));
        EXPECT_EQ(kode->text(), QStringLiteral("533"));
        // Takes the description and size that belong to 533 from the VBN list, so neither is typed
        // here.
        klik(d, "btnOvernemen");
        EXPECT_EQ(kind<QLineEdit>(d, "edOMSCHRIJV")->text(), QStringLiteral("Bloemenbak laag"));
        EXPECT_EQ(kind<QLineEdit>(d, "edAFMETING")->text(), QStringLiteral("150x370"));
        EXPECT_EQ(kind<QComboBox>(d, "cbVBNFusten")->count(), m.vbn.dm.cdsFustInfo->recordCount());
        foto(d, QStringLiteral("finvfusten"));
        klik(d, "btnOK");
    });
    klik(&w, "btnToevoegen");
    // Compares the entire list of texts, so the refused OK was the one moment in the adding that
    // raised a message.
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral("Kode is verplicht.")});
    // Number, code and description joined: 2, 533 and "Bloemenbak laag".
    EXPECT_EQ(m.hoofd.dm.Get_StrValue(QStringLiteral("select NUMMER || KODE || OMSCHRIJV from FUSTEN where KODE = '533'")),
              QStringLiteral("2533Bloemenbak laag"));
    EXPECT_EQ(gridKolom(w.grid(), 0), (QStringList{QStringLiteral("212"), QStringLiteral("533")}));

    // The code is changed to one the VBN list doesn't have, which gives a message, and the dialog
    // is then cancelled. The record must still hold 533 afterwards.
    metDialoog([&](QWidget *d) {
        auto *kode = kind<QLineEdit>(d, "edKODE");
        kode->clear();
        QTest::keyClicks(kode, QStringLiteral("998"));
        klik(d, "btnOvernemen");
        klik(d, "btnAnnuleren");
    });
    klik(&w, "btnWijzigen");
    EXPECT_EQ(m.hoofd.dialogs.texts().last(), QStringLiteral("Fustcode niet gevonden in de VBN tabel"));
    EXPECT_EQ(w.dataset()->fieldByName(QStringLiteral("KODE")).asString(), QStringLiteral("533"));

    // The answer has to be set before the click, since the question is asked during it.
    m.hoofd.dialogs.answerYes();
    klik(&w, "btnVerwijderen");
    EXPECT_EQ(m.hoofd.dialogs.texts().last(), QStringLiteral("Fustkode 533 verwijderen ?"));
    EXPECT_EQ(m.hoofd.dm.Get_IntValue(QStringLiteral("select count(*) from FUSTEN")), 1);
}

// Shows that the loading's description is composed from its numbers and rewritten whenever one of
// them changes.
TEST(TfrmBelading, TheNumbersWriteTheDescription)
{
    testsupport::TestDM fx;
    // start() is not called here, unlike in StamlijstModules: this window is tested on the central
    // database alone.
    VbnModule vbn(fx.dm, fx.dialogs);
    core::TDMAlg alg{fx.dm};
    const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
    fx.dm.ExecSQL(QStringLiteral("insert into FUSTEN (NUMMER, KODE, AANTAL, OMSCHRIJV) values (1, '580', 40, 'Doos')"));
    fx.dm.cdsFusten->refresh();
    masterdata::TfrmBelading w(modules);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    metDialoog([&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nieuwe belading toevoegen"));
        auto *fust = kind<QComboBox>(d, "cbVBN_FUSTCODE");
        // The combo box is filled from FUSTEN, which holds one row. A failed assertion here leaves
        // only the lambda, not the test.
        ASSERT_EQ(fust->count(), 1);
        QTest::keyClick(fust, Qt::Key_Down);
        EXPECT_EQ(fust->currentIndex(), 0);
        kind<QSpinBox>(d, "seLAGEN_PER_KAR")->setValue(5);
        kind<QSpinBox>(d, "seFUSTEN_PER_LAAG")->setValue(8);
        kind<QSpinBox>(d, "seFUSTINHOUD")->setValue(10);
        auto *omschrijving = kind<QLineEdit>(d, "edOMSCHRIJVING");
        // Layers by pieces per layer, then the packaging code and the content: 5, 8, 580 and 10.
        // The trailing space is part of the text and is stored with it.
        EXPECT_EQ(omschrijving->text(), QStringLiteral("5x8 [580] (Fustinhoud :10) "));
        // A text typed by hand lasts until the next number changes. Even the number of bunches,
        // which does not occur in the description, brings the composed text back.
        omschrijving->setText(QStringLiteral("eigen tekst"));
        kind<QSpinBox>(d, "seBOSSENPERFUST")->setValue(3);
        EXPECT_EQ(omschrijving->text(), QStringLiteral("5x8 [580] (Fustinhoud :10) "));
        foto(d, QStringLiteral("frminvoerbelading"));
        klik(d, "btnOK");
    });
    klik(&w, "btnToevoegen");
    // The 3 at the end is the separate column BOSSENPERFUST, joined on to check both in one query.
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVING || BOSSENPERFUST from FD_BELADING where NUMMER = 1")),
              QStringLiteral("5x8 [580] (Fustinhoud :10) 3"));
    EXPECT_EQ(gridKolom(w.grid(), 0), QStringList{QStringLiteral("5x8 [580] (Fustinhoud :10) ")});
    foto(&w, QStringLiteral("frmbelading"));

    fx.dialogs.answerYes();
    klik(&w, "btnVerwijderen");
    EXPECT_EQ(fx.dialogs.texts().last(), QStringLiteral("Belading1 verwijderen ?"));
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from FD_BELADING")), 0);
}
