// The editor's product and sort-code roads as windows (offscreen): a new
// code typed in the product pick goes through the code dialog and the
// product form into a lot; the sort-code dialogs of a lot.
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/lots/frmdlgpartijorteerkoden.h"
#include "deliverynotes/forms/lots/frmeabpartijdetails.h"
#include "core/shell/beeldbankvensters.h"
#include "deliverynotes/lots/partijsorteerkoden.h"
#include "core/settings/datafolders.h"
#include "masterdata/forms/products/finvulprodukten2.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/masterdata/vbnfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// The product form and the sort-code frame read the VBN code lists.
struct VensterFixture : AanvoerbriefFixture {
    // Removed with its contents when the fixture goes. The tests declare their editor after the
    // fixture, so the windows are destroyed first and the folder is still there while they close.
    QTemporaryDir programmamap;
    VbnModule vbn{fx.dm, fx.dialogs};
    // As the program makes them, with these code lists.
    const deliverynotes::Modules metCodelijsten{fx.dm, alg, platform::installedDialogs(), vbn.dm, fx.beeldbank, eab};
    // The members are built before this body runs, so metCodelijsten already refers to vbn.dm when
    // vbn.start() is called. A test must make its forms after the fixture, once the code lists
    // have started.
    VensterFixture()
    {
        // QTemporaryDir gives its path without a closing slash, so one is added here. The setting
        // is global to the process: each new fixture points it at its own folder.
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        vbn.start();
    }
};

// Runs `actie` on the modal window named `naam` once it is up (it may open
// after other modal windows of the same step).
void zodraOpen(const QString &naam, const std::function<void(QWidget *)> &actie)
{
    // A modal window keeps its caller waiting inside its own event loop, so the test cannot act on
    // it with a next statement. The timer must be started before the step that opens the window,
    // and then fires inside that loop. A window that never opens gives no failure here; the test
    // has to check something its action sets.
    auto *wacht = new QTimer;
    wacht->setInterval(5);
    QObject::connect(wacht, &QTimer::timeout, [wacht, naam, actie] {
        QWidget *venster = QApplication::activeModalWidget();
        // Matching on the name lets several waits run side by side: each leaves the other windows
        // alone until its own is on top.
        if (!venster || venster->objectName() != naam || !venster->isVisible())
            return;
        // Stopped before the action runs, because the action may process events itself and a
        // second tick would act on the window twice. deleteLater instead of delete, because the
        // timer is still busy sending the signal that called this lambda.
        wacht->stop();
        wacht->deleteLater();
        actie(venster);
    });
    wacht->start();
}

// Types a code the way a user does and confirms it with Enter. The key events are handled within
// these calls, so windows opened by Enter have come and gone when this returns; waits and answers
// must be ready beforehand. The editor is made the active window first, since a widget gets
// keyboard focus only in the active window.
void typProduct(TfrmAanvoerbrief &frm, const QString &code)
{
    QApplication::setActiveWindow(&frm);
    auto *product = frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"));
    product->setFocus();
    product->clear();
    QTest::keyClicks(product, code);
    QTest::keyClick(product, Qt::Key_Return);
}

} // namespace

// Both waits and both answers are set up before the code is typed, because typing runs the whole
// road in one call: question, code dialog, product form, question, lot. The two flags show that
// each window really came up.
TEST(FrmPartijDialogen, ANewCodeGoesThroughTheProductFormIntoALot)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.metCodelijsten, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    bool codeGevraagd = false;
    bool formGetoond = false;
    zodraOpen(QStringLiteral("frmDlgKode"), [&](QWidget *dialoog) {
        codeGevraagd = true;
        // The code dialog opens with the typed code already in it, so OK alone confirms ANJER.
        EXPECT_EQ(dialoog->findChild<QLineEdit *>(QStringLiteral("edKode"))->text(), QStringLiteral("ANJER"));
        QTest::mouseClick(dialoog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    zodraOpen(QStringLiteral("FinvulProdukten2"), [&](QWidget *form) {
        formGetoond = true;
        // The grower names the product there; the form stores it.
        f.sql(QStringLiteral("update PRODUKT set PRODUKTNAA = 'Anjer rood', AANTALFUST = 8 where KODE = 'ANJER'"));
        // Leaving by Annuleren does not lose the product. Its row exists before the form opens,
        // otherwise the update above would find nothing, and the lot further down still gets the
        // name written there.
        static_cast<masterdata::TFinvulProdukten2 *>(form)->Annuleren();
    });
    f.fx.dialogs.answerYes(); // "Nieuwe kode. ..."
    f.fx.dialogs.answerYes(); // "Productgegevens overnemen naar partijregel ?"
    typProduct(frm, QStringLiteral("ANJER"));
    EXPECT_TRUE(codeGevraagd);
    EXPECT_TRUE(formGetoond);
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Confirm).contains(QStringLiteral("Productgegevens overnemen naar partijregel ?")));
    platform::Dataset *partijen = f.eab.cdsPartijen;
    // ASSERT, because the lines below read the current row and mean nothing without one.
    ASSERT_EQ(partijen->viewRowCount(), 1);
    EXPECT_EQ(partijen->trimmedText("OMSCHRIJVING"), QStringLiteral("Anjer rood"));
    // Follows the lot's product number back to the product list, which shows that the lot is
    // linked to the new product and did not just copy its name.
    EXPECT_EQ(f.tekst(QStringLiteral("select KODE from PRODUKT where NUMMER = %1").arg(partijen->fieldByName(QStringLiteral("PRODUCTNUMMER")).asInteger())),
              QStringLiteral("ANJER"));
    // Queued before reject(), for a question asked while the editor closes.
    f.fx.dialogs.answerNo();
    frm.reject();
}

TEST(FrmPartijDialogen, ALotsExtraSortCodesAreAddedAfterTheLastPositionAndDeletedAfterAsking)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.metCodelijsten, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    ASSERT_TRUE(frm.brief().PartijToevoegen(QStringLiteral("TULP1"))); // with S05:012 at position 5
    ASSERT_TRUE(frm.brief().PartijToevoegen(QStringLiteral("TULP2"))); // none
    platform::Dataset *partijen = f.eab.cdsPartijen;
    platform::Dataset *codes = f.eab.cdsPartij_Sorteerkoden;
    struct Geval {
        int rij;
        const char *kode;
        const char *waarde;
        const char *verwacht; // the lot's codes afterwards
    };
    // A new code gets the last position plus one, or 5 when the lot has no extra codes yet: the
    // first lot goes from 5 to 5 and 6, the second from nothing to 5. The cases share one note and
    // run in order, so the third starts with the S98 that the second added.
    const Geval gevallen[] = {
        {0, "S98", "005", "5=S05:012 6=S98:005"},
        {1, "S98", "005", "5=S98:005"},
        {1, "S99", "", "5=S98:005"}, // no value: a message, nothing added
    };
    for (const Geval &g : gevallen) {
        // The current row comes first: the lot number, the filter and the dialog's title are all
        // read from it.
        partijen->gotoViewRow(g.rij);
        const int partij = partijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // The test makes the dialog itself, without the editor's action, so it also narrows the
        // shared dataset of extra codes to this lot itself.
        codes->setFilter(QStringLiteral("PARTIJ=%1").arg(partij));
        codes->setFiltered(true);
        // View rows count from 0 and the dialog is given a number from 1, so row 0 is passed as 1.
        TfrmDlgPartijorteerkoden dialoog(&frm, f.metCodelijsten, f.eab, g.rij + 1, partijen->trimmedText("VOLGLETTER"), partijen->trimmedText("OMSCHRIJVING"));
        EXPECT_EQ(dialoog.windowTitle(), QStringLiteral("Invoer EAB Sorteerkoden Partij %1 (%2) ")
                                             .arg(partijen->trimmedText("VOLGLETTER"), partijen->trimmedText("OMSCHRIJVING")));
        dialoog.findChild<QComboBox *>(QStringLiteral("cbSorteerkode"))->setEditText(QString::fromLatin1(g.kode));
        dialoog.findChild<QComboBox *>(QStringLiteral("cbWaarde"))->setEditText(QString::fromLatin1(g.waarde));
        QTest::mouseClick(dialoog.findChild<QPushButton *>(QStringLiteral("btnToevoegen")), Qt::LeftButton);
        // Asks the database and not the dataset, so the added code has to be stored by the click
        // itself. The inner select sorts first, so that list() joins the codes by position.
        EXPECT_EQ(f.tekst(QStringLiteral("select list(VOLGNUMMER || '=' || SORTEERKODE || ':' || WAARDE, ' ') from "
                                         "(select * from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %1 order by VOLGNUMMER)")
                              .arg(partij)),
                  QString::fromLatin1(g.verwacht))
            << g.kode << g.rij;
        codes->setFiltered(false);
    }
    // Compares the whole list, so the two successful cases may not have shown a message either.
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Message), QStringList{QStringLiteral(" Zowel sorteerkenemerk als de waarde moeten gevuld zijn.")});

    // Deleting asks first; No keeps it.
    partijen->gotoViewRow(1);
    const int partij = partijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    codes->setFilter(QStringLiteral("PARTIJ=%1").arg(partij));
    codes->setFiltered(true);
    TfrmDlgPartijorteerkoden dialoog(&frm, f.metCodelijsten, f.eab, 2, partijen->trimmedText("VOLGLETTER"), partijen->trimmedText("OMSCHRIJVING"));
    // One answer for each click, No before Yes: after Yes the lot's single code is gone and there
    // would be nothing left to ask about.
    for (const platform::Answer antwoord : {platform::Answer::No, platform::Answer::Yes}) {
        f.fx.dialogs.answer(antwoord);
        QTest::mouseClick(dialoog.findChild<QPushButton *>(QStringLiteral("btnVerwijderen")), Qt::LeftButton);
    }
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Confirm).contains(QStringLiteral("Sorteerkenmerk S98 (005) verwijderen?")));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %1").arg(partij)), 0);
    codes->setFiltered(false);
    f.fx.dialogs.answerNo();
    frm.reject();
}

TEST(FrmPartijDialogen, TheSortCodeFrameOfALotOpensFromTheEditorAndSavesIntoTheLot)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.metCodelijsten, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    ASSERT_TRUE(frm.brief().PartijToevoegen(QStringLiteral("TULP1")));
    // The lot was added through the note and not through the window, so the window is refreshed
    // before its action is used.
    frm.Verversen();
    QString titel;
    zodraOpen(QStringLiteral("frmDlgPartijorteerkoden2"), [&](QWidget *dialoog) {
        titel = dialoog->windowTitle();
        auto *ok = dialoog->findChild<QAction *>(QStringLiteral("acOK"));
        ASSERT_NE(ok, nullptr);
        ok->trigger();
    });
    // Returns only after the dialog has closed, so titel is filled by then. Were the dialog never
    // opened, titel would still be empty and the next check would fail.
    frm.findChild<QAction *>(QStringLiteral("acSorteerkoden"))->trigger();
    EXPECT_EQ(titel, QStringLiteral("Invoer EAB Sorteerkoden Partij A (Tulp Strong Gold) "));
    // What the lot had is still there, and the filter on its codes is gone.
    const int partij = f.eab.cdsPartijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // The lot keeps its codes in two places: S20 in its own row, checked here, and the extra code
    // in EAB_PARTIJ_SORTEERKODEN, counted next. OK without a change must leave both alone.
    EXPECT_EQ(f.tekst(QStringLiteral("select SK1 || ':' || SK1_WAARDE from EAB_PARTIJEN where NUMMER = %1").arg(partij)), QStringLiteral("S20:040"));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %1").arg(partij)), 1);
    EXPECT_FALSE(f.eab.cdsPartij_Sorteerkoden->filtered());
    f.fx.dialogs.answerNo();
    frm.reject();
}

TEST(FrmPartijDialogen, TheColumnLayoutIsSavedLoadedAndResetToTheDefault)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.metCodelijsten, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
    // Read before a width is changed; this is what "the grid's own columns" is measured against
    // below.
    const int ontwerp = grid->columnWidth(0);
    auto kies = [&frm](const char *naam) { frm.findChild<QAction *>(QString::fromLatin1(naam))->trigger(); };
    grid->setColumnWidth(0, ontwerp + 120);
    kies("miBewaarLayout");
    EXPECT_TRUE(QFile::exists(TfrmAanvoerbrief::LayoutBestand()));
    // Neither the designed nor the saved width, so the plus 120 after loading can only come from
    // the file.
    grid->setColumnWidth(0, ontwerp + 7);
    kies("miLaadLayout");
    EXPECT_EQ(grid->columnWidth(0), ontwerp + 120);
    f.fx.dialogs.answerCancel();
    kies("miLaadDefault");
    EXPECT_EQ(grid->columnWidth(0), ontwerp + 120);
    f.fx.dialogs.answerYes(); // no default file: the grid's own columns
    kies("miLaadDefault");
    EXPECT_EQ(grid->columnWidth(0), ontwerp);
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Ask).contains(QStringLiteral("De default kolommen laden? ")));
    // A damaged user layout: the message, the file gone, the grid's own columns.
    grid->setColumnWidth(0, ontwerp + 120);
    // Opening with WriteOnly empties the file, so nothing of the saved layout remains beside the
    // bad text. The width was set off the design first, otherwise the fall back to it would not
    // show.
    QFile kapot(TfrmAanvoerbrief::LayoutBestand());
    ASSERT_TRUE(kapot.open(QIODevice::WriteOnly));
    kapot.write("geen layout");
    kapot.close();
    kies("miLaadLayout");
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).contains(QStringLiteral("Beschadigde/ongeldige tabel-settings. De defaults worden gebruikt.")));
    EXPECT_FALSE(QFile::exists(TfrmAanvoerbrief::LayoutBestand()));
    EXPECT_EQ(grid->columnWidth(0), ontwerp);
    f.fx.dialogs.answerNo();
    frm.reject();
}

// "Partijdetails": the sort-code types and values, inspection and position
// codes are chosen from the code lists (a value list follows its type), and
// "Wijzigen" under the photos or a double click opens the lot's pictures.
TEST(FrmPartijDialogen, LotDetailsPickFromTheCodeListsAndOpenTheLotsPictures)
{
    // Stands in for the picture windows: it notes which lot is opened and answers the rest with
    // "nothing chosen". It is declared before the forms that get its address, so it outlives them.
    struct Vensters : core::Beeldbankvensters {
        QList<std::pair<int, int>> geopend; // lot, account
        bool KiesBeeld(QWidget *, int) override { return false; }
        void ToonVoorbeeld(const QString &, QWidget *) override {}
        void SluitVoorbeeld() override {}
        void BeeldenPerPartij(QWidget *, int partij, int account) override { geopend.append({partij, account}); }
        void NieuweBeeldenBijPartij(QWidget *, int) override {}
        std::optional<int> BeeldStatus(const QString &, int) override { return std::nullopt; }
        void BeeldbankAccounts(QWidget *) override {}
        bool CheckBeeldID(QWidget *) override { return false; }
        void UploadNieuw(QWidget *) override {}
    } vensters;
    VensterFixture f;
    {
        TfrmAanvoerbrief frm(nullptr, f.metCodelijsten, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr, &vensters);
        ASSERT_TRUE(frm.brief().PartijToevoegen(QStringLiteral("TULP1"))); // S20 040 at position 1
        BriefOpslaan(platform::installedDialogs(), frm.brief());
        // Lives on the stack with the editor as its parent. Declared after the editor, it is
        // destroyed first and leaves its parent in time; the other way round the editor would
        // delete it as a child.
        TfrmEABPartijdetails details(&frm, f.metCodelijsten, f.eab, &vensters);
        // Collects the data behind the entries, which is the bare code: the entry shown as "040 -
        // 40 cm" gives "040".
        const auto keuzes = [&](const char *naam) {
            QStringList waarden;
            const auto *combo = details.findChild<QComboBox *>(QString::fromLatin1(naam));
            EXPECT_NE(combo, nullptr) << naam;
            // EXPECT_NE does not stop the test, so the loop itself guards against a combo box that
            // was not found.
            for (int i = 0; combo && i < combo->count(); ++i)
                waarden << combo->itemData(i).toString();
            return waarden;
        };
        EXPECT_TRUE(keuzes("cbSK1").contains(QStringLiteral("S01")));
        EXPECT_TRUE(keuzes("cbSK1_WAARDE").contains(QStringLiteral("040")));
        // 009 is a value of S01 and not of the lot's S20. It is absent here and present after the
        // switch to S01, which shows that the list was refilled.
        EXPECT_FALSE(keuzes("cbSK1_WAARDE").contains(QStringLiteral("009")));
        EXPECT_EQ(details.findChild<QComboBox *>(QStringLiteral("cbSK1_WAARDE"))->currentText(), QStringLiteral("040 - 40 cm"));
        EXPECT_FALSE(keuzes("cbKK1").isEmpty());
        EXPECT_FALSE(keuzes("cbPOS1").isEmpty());

        // Another type: the value list follows it, and the lot takes the type.
        auto *sk1 = details.findChild<QComboBox *>(QStringLiteral("cbSK1"));
        const int potmaat = sk1->findData(QStringLiteral("S01"));
        sk1->setCurrentIndex(potmaat);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit sk1->activated(potmaat);
        EXPECT_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("SK1")).asString().trimmed(), QStringLiteral("S01"));
        EXPECT_TRUE(keuzes("cbSK1_WAARDE").contains(QStringLiteral("009")));

        const int partij = f.eab.cdsPartijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
        QTest::mouseClick(details.findChild<QPushButton *>(QStringLiteral("btnFotosWijzigen")), Qt::LeftButton);
        auto *fotos = details.findChild<QTableView *>(QStringLiteral("dbgBeelden"));
        // An empty index will do: the double click opens the pictures of the lot, not of one
        // photo. With the button before it that makes two openings.
        emit fotos->doubleClicked(QModelIndex());
        ASSERT_EQ(vensters.geopend.size(), 2);
        EXPECT_EQ(vensters.geopend.front().first, partij);
        // Ends an edit that is still open on the lot before the editor closes.
        f.eab.cdsPartijen->cancel();
        f.fx.dialogs.answerNo();
        frm.reject();
    }
}
