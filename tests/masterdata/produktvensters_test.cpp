// The product windows as a grower meets them: a product added through the VBN
// pick, filled in, saved, found in the list and opened again; the sort-code
// frame's colours; the product-info window; a duplicate own code refused.
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/database/fotocodes.h"
#include "core/shell/beeldbankvensters.h"
#include "core/shell/shell.h"
#include "masterdata/forms/codelists/dlgvbndata.h"
#include "masterdata/forms/products/finvulprodukten2.h"
#include "masterdata/forms/products/fprodukten.h"
#include "masterdata/forms/products/produktfotos.h"
#include "masterdata/forms/products/framesorteercodes.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/products/productvbn.h"
#include "platform/database/transactions.h"
#include "tests/masterdata/stamlijstfixture.h"
#include "tests/masterdata/vensterhulp.h"
#include "tests/support/database/andereverbinding.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolBar>

#include <functional>

using namespace vensterhulp;

namespace {

// The constructor body runs after the base class has built its modules, so both sides exist when
// the product module is linked to the code list. waarde reads straight from the database, so
// checks made with it see what was stored and not what a form shows.
struct ProduktModules : StamlijstModules {
    ProduktModules() { masterdata::KoppelProduktAanVBN(hoofd.dm, vbn.dm, hoofd.dialogs); }
    QString waarde(const QString &sql) { return hoofd.dm.Get_StrValue(sql); }
};

// Fires a toolbar action by object name, without going through the button. The ASSERT leaves only
// this helper: after an unknown name the failure is recorded, but the calling test runs on.
void actie(QWidget *w, const char *naam)
{
    QAction *a = w->findChild<QAction *>(QLatin1String(naam));
    ASSERT_NE(a, nullptr) << naam;
    a->trigger();
}

// Replaces the whole text of a field as a user would, and then raises editingFinished by hand,
// because key clicks alone do not end the edit. Whatever the form does on leaving the field has
// therefore run when this returns.
void typ(QWidget *w, const char *naam, const QString &tekst)
{
    auto *e = kind<QLineEdit>(w, naam);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, tekst);
    QMetaObject::invokeMethod(e, "editingFinished");
}

} // namespace

TEST(TFProdukten, AddThroughTheVbnPickFillSaveFindAndReopen)
{
    // The windows open inside each other: the click on btnToevoegen opens the pick, and its btnOK
    // opens the form. Each metDialoog handler is set up before the click that needs it, because
    // that click returns only after the dialog it opened has closed.
    ProduktModules m;
    masterdata::TFProdukten lijst(nullptr, m.modules, nullptr, nullptr);
    lijst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lijst));

    // Expectations inside a handler that never ran would pass unnoticed, so the inner handler
    // leaves this mark, which is asserted after the click.
    bool formGezien = false;
    metDialoog([&](QWidget *pick) {
        EXPECT_EQ(pick->windowTitle(), QStringLiteral("VBN Product-import"));
        QTest::keyClicks(kind<QLineEdit>(pick, "edOmschrijving"), QStringLiteral("avalanche"));
        auto *grid = kind<QTableView>(pick, "grid");
        ASSERT_GE(grid->model()->rowCount(), 1);
        // The typed filter must put this product first, as the form opened by btnOK is expected to
        // carry the same code.
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("104935"));
        foto(pick, QStringLiteral("frmimportproduct"));
        // Set up while the pick is still open, ahead of the btnOK click below that brings up the
        // form.
        metDialoog([&](QWidget *form) {
            formGezien = true;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Produktgegevens wijzigen"));
            EXPECT_EQ(kind<QLineEdit>(form, "dbProduktkode")->text(), QStringLiteral("104935"));
            EXPECT_EQ(kind<QLineEdit>(form, "dbOmschrijving")->text(), QStringLiteral("Rosa grootbloemig Avalanche+"));
            // A new product starts with a provisional own code that begins with NieuwKode; the
            // grower replaces it below.
            EXPECT_TRUE(kind<QLineEdit>(form, "dbKode")->text().startsWith(QStringLiteral("NieuwKode")));
            typ(form, "dbKode", QStringLiteral("AVA60"));
            typ(form, "dbInhoud", QStringLiteral("50"));
            typ(form, "dbeEigenProductomschrijving", QStringLiteral("Avalanche 60 cm"));
            auto *frame = form->findChild<masterdata::TframeSorteercodes *>();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(kind<QLabel>(frame, "lbInfo1")->text(), QStringLiteral("S20 Verplicht"));
            foto(form, QStringLiteral("finvulprodukten2"));
            // Closing is used here instead of "Bewaar", so the stored row checked below shows that
            // "Sluiten" writes the input itself.
            actie(form, "tbSluiten");
        });
        klik(pick, "btnOK");
    });
    klik(&lijst, "btnToevoegen");
    ASSERT_TRUE(formGezien);

    // In SQL, joining with || gives null as soon as one part is null, so this single comparison
    // also fails when just one of the five fields was left unfilled.
    EXPECT_EQ(m.waarde(QStringLiteral("select KODE || '|' || PRODUKTKOD || '|' || INHOUDFUST || '|' || EIGEN_PRODUCTOMSCHRIJVING || '|' || "
                                      "SNIJBLOEME from PRODUKT")),
              QStringLiteral("AVA60|104935|50|Avalanche 60 cm|J"));
    // No sort code was typed in the form, so these five rows were made from the code list for the
    // picked product.
    EXPECT_EQ(m.waarde(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE")), QStringLiteral("5"));

    // In the list, with its sort codes; opened again on the same product.
    QTableView *grid = lijst.grid();
    // The list was open all along and is not refreshed here: the new product has to appear in it
    // by itself.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("AVA60"));
    // Column 6 holds the first sort code, and column 8 the second.
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QStringLiteral("S20"));
    foto(&lijst, QStringLiteral("fprodukten"));
    // Filled inside the handler. If the form does not open again, it stays empty and the
    // comparison below fails.
    QString heropend;
    metDialoog([&](QWidget *form) {
        heropend = kind<QLineEdit>(form, "dbKode")->text();
        actie(form, "tbAnnuleren");
    });
    lijst.Wijzigen();
    EXPECT_EQ(heropend, QStringLiteral("AVA60"));
    // Looks back over the whole run, since the dialogs were not cleared along the way: adding,
    // saving and reopening may not have brought up one warning.
    EXPECT_TRUE(m.hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning).isEmpty())
        << m.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST(TFProdukten, CancellingThePickLeavesNoProduct)
{
    ProduktModules m;
    // A product that is already there gives the list a row to return to, and shows that cancelling
    // does not take away more than the new product.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, ZICHTBAAR) values (1, 'AVA60', '104935', 'J')"));
    masterdata::TFProdukten lijst(nullptr, m.modules, nullptr, nullptr);
    m.hoofd.dm.cdsproductlijst->refresh();
    metDialoog([&](QWidget *pick) { klik(pick, "btnAnnuleren"); });
    lijst.Voegtoe();
    // list() joins the codes of all rows with commas, so a product left behind would show up as a
    // second code.
    EXPECT_EQ(m.waarde(QStringLiteral("select list(KODE) from PRODUKT")), QStringLiteral("AVA60"));
    // The dataset must stand on the existing product again and not on a row that was dropped.
    EXPECT_EQ(m.hoofd.dm.cdsproductlijst->fieldByName(QStringLiteral("NUMMER")).asInteger(), 1);
}

TEST(TFinvulProdukten2, ADuplicateOwnCodeIsRefusedAndTheFormStaysOpen)
{
    ProduktModules m;
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (1, 'AVA60', 'Avalanche', '104935', 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (2, 'AVA70', 'Avalanche', '104935', 'J')"));
    m.hoofd.dm.cdsproductlijst->refresh();
    // The form works on product 2, so typing AVA60 collides with product 1, while its own AVA70 is
    // the value that must survive.
    m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 2);
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The helper ends the edit, so the check on a unique code runs here, before anything is saved.
    typ(&form, "dbKode", QStringLiteral("AVA60"));
    // Leaving the field says what to do about it.
    EXPECT_TRUE(m.hoofd.dialogs.texts().contains(QStringLiteral("Deze kode is niet uniek. Wijzig de waarde om te kunnen bewaren.")))
        << m.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
    m.hoofd.dialogs.clear();
    // "Bewaar" stops with the reason, once, and says nothing was saved.
    form.findChild<QAction *>(QStringLiteral("tbBewaar"))->trigger();
    // Compares the complete list, so a second copy of the message or an extra one after it fails
    // too.
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral("Deze kode is niet uniek. Wijzig de waarde om te kunnen bewaren.")});
    // A successful save reports itself in this status bar, so it has to stay empty after a
    // refusal.
    EXPECT_TRUE(form.findChild<QStatusBar *>(QStringLiteral("sbStatus"))->currentMessage().isEmpty());
    EXPECT_EQ(m.waarde(QStringLiteral("select KODE from PRODUKT where NUMMER = 2")), QStringLiteral("AVA70"));

    // Closing with the close box and answering No leaves the database as it was.
    m.hoofd.dialogs.answerNo();
    // close() asks its question before it returns, which is why the No is scripted first.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m.waarde(QStringLiteral("select list(KODE) from PRODUKT")), QStringLiteral("AVA60,AVA70"));
}

namespace {

// The central module with a code-list module that found no file at start.
struct ZonderCodelijst {
    // Uses the same member names as ProduktModules (hoofd, vbn, modules), so the templates below
    // accept either set. The link is made here as well, so the form follows the same path with a
    // code-list module that has no list.
    ZonderCodelijst()
    {
        vbn.dm.DataModuleCreate(QString(), hoofd.dialogs);
        masterdata::KoppelProduktAanVBN(hoofd.dm, vbn.dm, hoofd.dialogs);
    }
    // The order of these members matters: C++ builds them from top to bottom, and vbn, alg and
    // modules are built from the ones above them. Moving hoofd down would hand them an object that
    // does not exist yet.
    testsupport::TestDM hoofd;
    VbnModule vbn{hoofd.dm, hoofd.dialogs};
    core::TDMAlg alg{hoofd.dm};
    const masterdata::Modules modules{{hoofd.dm, alg, hoofd.dialogs}, vbn.dm};
};

// Two products with sort codes at positions 1, 3 and 5, the last of a type
// no code list knows.
template <typename Modules>
void tweeProducten(Modules &m)
{
    core::TDM &dm = m.hoofd.dm;
    // The marker %1 is filled everywhere it occurs, so the same number gives the key and the code:
    // product 1 is AVA1 and product 2 is AVA2.
    for (int nummer : {1, 2}) {
        // The summary has to agree with the rows added below. Only the code at position 5 is in
        // it, as "XQZ=Q ;"; those at positions 1 and 3 are not.
        dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR, OVERIGESORTEERKODEN) "
                                  "values (%1, 'AVA%1', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J', 'XQZ=Q ;')")
                       .arg(nummer));
        // Each text fills three columns at once: code, value and position. For product 1 the first
        // row becomes (1, 'S20', '50', 1, 'x').
        for (const char *rij : {"'S20', '50', 1", "'S62', 'R', 3", "'XQZ', 'Q', 5"})
            dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS, OMSCHRIJVI) values (%1, %2, 'x')")
                           .arg(nummer)
                           .arg(QLatin1String(rij)));
    }
    // The rows were written past the dataset, which must read them before a form can open on them.
    dm.cdsproductlijst->refresh();
}

// Puts all that a needless write could touch into one string to compare before and after. It
// starts like "1/1:S20=50 1/3:S62=R 1/5:XQZ=Q", and after the bar come the summary and name of
// each product.
QString opgeslagen(core::TDM &dm)
{
    // list() leaves out nulls, and || turns a row with a null in it into null. Without coalesce a
    // row whose value was wiped would vanish from the text instead of showing as empty. The inner
    // order by keeps the rows in a fixed order.
    return dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select PRODUKT || '/' || BRIEFPOS || ':' || SORTEERKOD || '=' || "
                                          "coalesce(WAARDE, '') r from EAB_PRODUKT_SORTEERKODE order by PRODUKT, BRIEFPOS)"))
           + QLatin1Char('|')
           + dm.Get_StrValue(QStringLiteral("select list(NUMMER || ':' || coalesce(OVERIGESORTEERKODEN, '-') || ':' || coalesce(PRODUKTNAA, '-'), ' ') "
                                            "from PRODUKT"));
}

// Opens the form on product 1, steps to the next one and closes with "Sluiten".
template <typename Modules>
void openBladerSluit(Modules &m, const std::function<void(masterdata::TFinvulProdukten2 &)> &bewerk)
{
    // Makes product 1 current whatever ran before; an earlier call on the same modules stepped on
    // to product 2.
    m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1);
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The unknown type must be shown with its code. Were the box empty, a later save would have
    // nothing to write back for position 5.
    EXPECT_EQ(kind<QComboBox>(&form, "cbSK5")->currentText(), QStringLiteral("XQZ (onbekend kenmerk)"));
    // Callers pass {} when nothing is to be edited, and calling an empty std::function throws.
    if (bewerk)
        bewerk(form);
    // An edit made by bewerk belongs to product 1, so stepping must not lose it: the form holds
    // AVA2 from here on.
    actie(&form, "tbNaarVolgendProduct");
    EXPECT_EQ(kind<QLineEdit>(&form, "dbKode")->text(), QStringLiteral("AVA2"));
    actie(&form, "tbSluiten");
    // A form that is still open means that closing was held up; the dialog texts in the output
    // then tell why.
    EXPECT_FALSE(form.isVisible()) << m.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST(TFinvulProdukten2, ClosingAndSteppingWriteNothingAndKeepCodesTheListsDoNotKnow)
{
    {
        // Each block has modules of its own, which are gone at its closing brace before the next
        // set is built.
        SCOPED_TRACE("zonder codelijst");
        ZonderCodelijst m;
        tweeProducten(m);
        // Taken before the form opens, so a write made merely by opening it is caught as well.
        const QString voor = opgeslagen(m.hoofd.dm);
        openBladerSluit(m, {});
        EXPECT_EQ(opgeslagen(m.hoofd.dm), voor);
    }
    {
        SCOPED_TRACE("met codelijst, een onbekend type");
        ProduktModules m;
        tweeProducten(m);
        // Here the list does know S20 and S62, so this run covers known and unknown codes side by
        // side.
        const QString voor = opgeslagen(m.hoofd.dm);
        openBladerSluit(m, {});
        EXPECT_EQ(opgeslagen(m.hoofd.dm), voor);

        // A changed value is written; the unknown type beside it stays.
        openBladerSluit(m, [](masterdata::TFinvulProdukten2 &form) { kind<QComboBox>(&form, "cbWaarde5")->setEditText(QStringLiteral("Z")); });
        // Only position 5 went from Q to Z. The two rows next to it must come through the same
        // save with their old values.
        EXPECT_EQ(m.waarde(QStringLiteral("select list(BRIEFPOS || ':' || SORTEERKOD || '=' || WAARDE, ' ') from EAB_PRODUKT_SORTEERKODE "
                                          "where PRODUKT = 1")),
                  QStringLiteral("1:S20=50 3:S62=R 5:XQZ=Z"));
        // The summary follows the changed row: "XQZ=Q ;" has become "XQZ=Z ;".
        EXPECT_EQ(m.waarde(QStringLiteral("select OVERIGESORTEERKODEN from PRODUKT where NUMMER = 1")), QStringLiteral("XQZ=Z ;"));
    }
}

// On a new installation the grower has no containers of his own yet: the
// container lists offer the code list's; "Bewaar" says in the status bar
// that it saved.
TEST(TFinvulProdukten2, OffersTheCodeListsContainersAndSaysItSaved)
{
    ProduktModules m;
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) "
                                      "values (1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J')"));
    m.hoofd.dm.cdsproductlijst->refresh();
    ASSERT_TRUE(m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1));
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *fh = kind<QComboBox>(&form, "lucbFusten");
    auto *vba = kind<QComboBox>(&form, "lucbFustenVBA");
    // findText gives -1 when there is no match, so zero or more means the code is on offer.
    EXPECT_GE(fh->findText(QStringLiteral("544")), 0);
    // This list shows the description after the code, and only the start of the entry is compared,
    // so text behind it does not matter.
    EXPECT_GE(vba->findText(QStringLiteral("544  Emmer klein"), Qt::MatchStartsWith), 0);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. A form that listens to that signal would not notice this line on its own.
    fh->setCurrentIndex(fh->findText(QStringLiteral("544")));
    emit fh->activated(fh->currentIndex()); // as the grower picks it
    actie(&form, "tbBewaar");
    EXPECT_EQ(m.waarde(QStringLiteral("select FHFUSTKODE from PRODUKT where NUMMER = 1")), QStringLiteral("544"));
    // Only the fixed start is compared, because the message goes on with the moment of saving.
    EXPECT_TRUE(kind<QStatusBar>(&form, "sbStatus")->currentMessage().startsWith(QStringLiteral("Product \"AVA60\" bewaard om ")))
        << kind<QStatusBar>(&form, "sbStatus")->currentMessage().toStdString();
    actie(&form, "tbSluiten");
}

TEST(TFinvulProdukten2, AFailedSaveKeepsTheFormOpenWithTheReason)
{
    ProduktModules m;
    // This product is itself valid. The save fails on the summary that is rebuilt from the codes
    // added below, not on anything typed into the product's fields.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) "
                                      "values (1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J')"));
    // Eleven other codes: a summary of more than the column's 100 characters once rebuilt.
    for (int positie = 5; positie <= 15; ++positie)
        m.hoofd.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'XQZ', 'ABC', %1)")
                               .arg(positie));
    m.hoofd.dm.cdsproductlijst->refresh();
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The form's own limits, narrower than the columns.
    EXPECT_EQ(kind<QLineEdit>(&form, "dbeNaam2")->maxLength(), 140);
    // Unlike the width of a column, maxLength stops the input while typing, so a text that is too
    // long never reaches the save.
    EXPECT_EQ(kind<QLineEdit>(&form, "dbeEigenProductomschrijving")->maxLength(), 25);

    // One changed value is enough to make the save rebuild the summary. The new value ABD would
    // itself fit; it is the summary on the product that does not.
    kind<QComboBox>(&form, "cbWaarde5")->setEditText(QStringLiteral("ABD"));
    m.hoofd.dialogs.clear();
    // "Sluiten" saves first and closes only when that worked, so the form must still be there
    // afterwards.
    actie(&form, "tbSluiten");
    EXPECT_TRUE(form.isVisible());
    const QStringList waarschuwingen = m.hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << m.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The first line is fixed text; the reason comes after the line break and is not compared
    // here.
    EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("Het product is niet bewaard.\n")));
    // The row of the sort code must not keep the new value when the product's part of the save
    // fails.
    EXPECT_EQ(m.waarde(QStringLiteral("select WAARDE from EAB_PRODUKT_SORTEERKODE where BRIEFPOS = 5")), QStringLiteral("ABC"));

    // "Annuleren" does not try to store anything, so it gets the grower out even when every save
    // would fail.
    actie(&form, "tbAnnuleren");
    EXPECT_FALSE(form.isVisible());
}

// The product's fields and a changed sort code saved with "Bewaar" are stored
// as one. A code the database refuses, at its statement or at the commit, or
// a code another workstation changed meanwhile, stores nothing of the
// product either: it is told once per try, never while the save holds rows,
// the input stays on screen, closing asks, and saving again tries again. With
// the refusal lifted (or the codes read again) both are stored. The same
// when another workstation changed the product row itself: the question
// with what is stored now comes after the rollback, and "Ja" reads the
// product again while the typed codes stay.
TEST(TFinvulProdukten2, ARefusedSortCodeStoresNothingOfTheProductAndKeepsTheInput)
{
    // One way for a save to be refused, with what it must say and how it ends. opheffen chooses
    // the route: with a statement the refusal is lifted and the same input is saved again; without
    // one the grower answers "Ja", and the two last fields tell what the form then shows.
    struct Geval {
        const char *naam;
        const char *voorbereiden; // before the window reads the product
        const char *ander;        // after it read it: another workstation's change
        QString melding;
        QStringList bevat;        // further lines of the message
        const char *opheffen;     // lifts the refusal; none: "Ja", read again
        QString opgeslagen;       // the product and its codes, with the other's change
        QString aantalNaInlezen;  // "Aantal Fusten" and the code after "Ja"
        QString waardeNaInlezen;
    };
    // The same text goes into the database's exception and into the expected message, so the test
    // sees the real reason come through.
    const QString reden = QStringLiteral("Sorteerkode geweigerd door de database");
    // The first two rows differ in timing: one trigger fires at the statement, the other at the
    // commit, when all statements have already succeeded. The last two are mirror images. After
    // "Ja" the third shows 12 with the other's ABX, and the fourth shows the other's 30 with the
    // typed ABD.
    const Geval gevallen[] = {
        {"opdracht",
         "create trigger WEIGER for EAB_PRODUKT_SORTEERKODE before insert or update as begin "
         "if (new.WAARDE = 'ABD') then exception GEWEIGERD; end",
         nullptr, QStringLiteral("Het product is niet bewaard.\n"), {reden}, "drop trigger WEIGER", QStringLiteral("Roos|10|5=XQZ:ABC"), {}, {}},
        {"vastleggen",
         "create trigger WEIGER on transaction commit as begin "
         "if (exists(select 1 from EAB_PRODUKT_SORTEERKODE where WAARDE = 'ABD')) then exception GEWEIGERD; end",
         nullptr, QStringLiteral("Het product is niet bewaard.\n"), {reden}, "drop trigger WEIGER", QStringLiteral("Roos|10|5=XQZ:ABC"), {}, {}},
        {"andere werkplek, sorteerkode", nullptr,
         "update EAB_PRODUKT_SORTEERKODE set WAARDE = 'ABX' where PRODUKT = 1 and BRIEFPOS = 5",
         QStringLiteral("Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 5) is intussen door een ander gewijzigd"),
         {QStringLiteral("Ja: opnieuw inlezen")}, nullptr, QStringLiteral("Roos|10|5=XQZ:ABX"), QStringLiteral("12"), QStringLiteral("ABX")},
        {"andere werkplek, product", nullptr, "update PRODUKT set AANTALFUST = 30 where NUMMER = 1",
         QStringLiteral("Het record PRODUKT (NUMMER 1) is intussen door een ander gewijzigd"),
         {QStringLiteral("\nAANTALFUST: 30 (uw invoer: 12)\n"), QStringLiteral("Ja: opnieuw inlezen")}, nullptr,
         QStringLiteral("Roos|30|5=XQZ:ABC"), QStringLiteral("30"), QStringLiteral("ABD")},
    };
    // Reads product and codes as one text, such as "Roos|10|5=XQZ:ABC", so a half-stored save is
    // visible at once: it would read "Roos|12|5=XQZ:ABC".
    const QString toestand = QStringLiteral(
        "select PRODUKTNAA || '|' || AANTALFUST || '|' || "
        "(select list(BRIEFPOS || '=' || SORTEERKOD || ':' || WAARDE, ' ') from EAB_PRODUKT_SORTEERKODE where PRODUKT = 1) "
        "from PRODUKT where NUMMER = 1");
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Built anew for each case: every round inserts product 1 again and leaves its own
        // triggers and changes behind.
        ProduktModules m;
        core::TDM &dm = m.hoofd.dm;
        // The stored 10, the typed 12 and the other workstation's 30 all differ, so each check can
        // tell whose value it sees.
        dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, AANTALFUST, SNIJBLOEME, ZICHTBAAR) "
                                  "values (1, 'ROOS1', 'Roos', '104935', 10, 'J', 'J')"));
        dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'XQZ', 'ABC', 5)"));
        // The exception has to exist before a trigger can name it, so it comes ahead of
        // voorbereiden. The cases without a trigger simply do not use it.
        dm.ExecSQL(QStringLiteral("create exception GEWEIGERD '%1'").arg(reden));
        // The triggers object to ABD only, so the row with ABC can be in place already.
        if (g.voorbereiden)
            dm.ExecSQL(QString::fromLatin1(g.voorbereiden));
        dm.cdsproductlijst->refresh();

        masterdata::TFinvulProdukten2 form(m.modules);
        form.setHuidigProductWijzigen(true);
        form.show();
        // Keyboard focus is given within the active window, and the typing and tabbing below
        // depend on it.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Runs after the form has read its rows, and over a second connection to the same
        // database, so the form still holds the old values when it saves.
        if (g.ander)
            testsupport::AndereVerbinding(dm.sqlConn().databaseName()).Schrijf(QString::fromLatin1(g.ander));
        // Taken after the other workstation's change. "Nothing stored" therefore also means that
        // the other's value has not been overwritten.
        const QString voor = m.waarde(toestand);
        EXPECT_EQ(voor, g.opgeslagen);
        // The controls are looked up by the text a grower sees: the group by its title, the row by
        // its label 5, and the value as the box beside it.
        auto *groep = testsupport::bediening<QGroupBox>(form, QStringLiteral("5 Sorteerkenmerken / Keurkodes"));
        ASSERT_TRUE(groep);
        auto *kenmerk = testsupport::bediening<QComboBox>(*groep, QStringLiteral("5"));
        ASSERT_TRUE(kenmerk);
        // The cast gives null when the neighbour is not a combo box, and the assertion after it
        // stops the test before that pointer is used.
        auto *waarde = qobject_cast<QComboBox *>(testsupport::ernaast(kenmerk));
        ASSERT_TRUE(waarde && waarde->isEditable());
        // A lambda, because the code is typed twice: before the refusals and again after reading
        // anew. It does not finish the edit, so the click on "Bewaar" finds the text as it was
        // just typed.
        const auto waardeTypen = [waarde] {
            waarde->lineEdit()->setFocus();
            waarde->lineEdit()->selectAll();
            QTest::keyClicks(waarde->lineEdit(), QStringLiteral("ABD"));
        };
        // The Tab leaves the field, so this value has been handed over before the sort code is
        // typed.
        testsupport::typ(form, QStringLiteral("Aantal Fusten"), QStringLiteral("12"), Qt::Key_Tab);
        waardeTypen();
        auto *aantal = qobject_cast<QLineEdit *>(testsupport::bediening(form, QStringLiteral("Aantal Fusten")));
        ASSERT_TRUE(aantal);
        const auto *status = kind<QStatusBar>(&form, "sbStatus");
        // Every box: never while a transaction holds rows.
        bool metTransactie = false;
        // Looks at the transaction while a message is open. The "or" keeps the first hit, so a
        // later box without a transaction cannot wipe it out.
        m.hoofd.dialogs.whileOpen = [&] { metTransactie = metTransactie || platform::Transactions::inTransaction(dm.verbinding()); };
        // Asked whether to read again: the grower keeps his input.
        m.hoofd.dialogs.setDefaultAnswer(platform::Answer::Cancel);

        // The checks that hold after each refused try, whether by "Bewaar" or by closing. The
        // ASSERT leaves only the lambda, and stap names the try in the output.
        const auto geweigerd = [&](const char *stap) {
            SCOPED_TRACE(stap);
            QStringList meldingen = m.hoofd.dialogs.texts();
            // Closing first asks whether to save. With that question taken out, one remaining
            // message is the right number for both routes.
            meldingen.removeAll(QStringLiteral("Wijzigingen opslaan ?"));
            ASSERT_EQ(meldingen.size(), 1) << m.hoofd.dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(meldingen.first().startsWith(g.melding)) << meldingen.first().toStdString();
            for (const QString &regel : g.bevat)
                EXPECT_TRUE(meldingen.first().contains(regel)) << meldingen.first().toStdString();
            // Covers every box since the window was opened, because the mark is not reset between
            // tries.
            EXPECT_FALSE(metTransactie);
            EXPECT_FALSE(status->currentMessage().contains(QStringLiteral("bewaard"))) << status->currentMessage().toStdString();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(aantal->text(), QStringLiteral("12"));
            EXPECT_EQ(waarde->currentText(), QStringLiteral("ABD"));
            // Product and codes are compared together with the state before the first try.
            EXPECT_EQ(m.waarde(toestand), voor);
            // The refused save must also have ended its transaction, or the next try would start
            // inside the old one.
            EXPECT_FALSE(platform::Transactions::inTransaction(dm.verbinding()));
        };
        // The second try shows that the first left the input marked as unsaved. A form that
        // thought itself up to date would have nothing to write, and no message would follow.
        for (const char *stap : {"Bewaar", "Bewaar nogmaals"}) {
            m.hoofd.dialogs.clear();
            testsupport::klik(form, QStringLiteral("Bewaar"));
            geweigerd(stap);
        }
        // Closing asks about the input that was not stored; "Ja" tries
        // again, is refused again, and the window stays open.
        m.hoofd.dialogs.clear();
        // This Yes is for the question whether to save. When the save then meets another's change,
        // that second question gets the default Cancel set above.
        m.hoofd.dialogs.answerYes();
        form.close();
        // value(0) gives an empty text when nothing was asked, so the comparison fails instead of
        // reading outside the list.
        EXPECT_EQ(m.hoofd.dialogs.texts().value(0), QStringLiteral("Wijzigingen opslaan ?"));
        geweigerd("sluiten");

        m.hoofd.dialogs.clear();
        if (g.opheffen) {
            // Only the trigger goes. Nothing is typed again, so the save below has to work with
            // the input that is still on screen.
            dm.ExecSQL(QString::fromLatin1(g.opheffen));
        } else {
            // Read again: the refused row shows as the other stored it, the
            // rest of the input stays.
            m.hoofd.dialogs.answerYes();
            // This click does not store anything: the save is refused once more, and the Yes makes
            // the form read again, so the database must still be as it was.
            testsupport::klik(form, QStringLiteral("Bewaar"));
            EXPECT_FALSE(metTransactie);
            // Read once the refused save has unwound; the checks below tell.
            static_cast<void>(QTest::qWaitFor([&] { return aantal->text() == g.aantalNaInlezen && waarde->currentText() == g.waardeNaInlezen; }));
            EXPECT_EQ(aantal->text(), g.aantalNaInlezen);
            EXPECT_EQ(waarde->currentText(), g.waardeNaInlezen);
            EXPECT_EQ(m.waarde(toestand), voor);
            // Reading again replaced one of the two inputs, the code in the third case and the
            // number in the fourth. Typing both makes the final state the same for all cases.
            testsupport::typ(form, QStringLiteral("Aantal Fusten"), QStringLiteral("12"), Qt::Key_Tab);
            waardeTypen();
            m.hoofd.dialogs.clear();
        }
        // The save that has to succeed, after the trigger is gone or after the rows were read
        // again.
        testsupport::klik(form, QStringLiteral("Bewaar"));
        EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty()) << m.hoofd.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(status->currentMessage().startsWith(QStringLiteral("Product \"ROOS1\" bewaard om "))) << status->currentMessage().toStdString();
        // Both parts are in. In the fourth case 12 now replaces the other's 30, because the form
        // has read that value and no longer writes over something unseen.
        EXPECT_EQ(m.waarde(toestand), QStringLiteral("Roos|12|5=XQZ:ABD"));
        // The summary on the product is rebuilt in the same save and carries the new code.
        EXPECT_EQ(m.waarde(QStringLiteral("select OVERIGESORTEERKODEN from PRODUKT where NUMMER = 1")), QStringLiteral("XQZ=ABD ;"));
        // Stored, closing asks nothing.
        testsupport::klik(form, QStringLiteral("Sluiten"));
        EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty()) << m.hoofd.dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(form.isVisible());
        // The hook holds references to variables of this round, so it is taken off before they go
        // out of scope.
        m.hoofd.dialogs.whileOpen = nullptr;
    }
}

// A sort code that cannot be stored: the grower reads the save-failure text
// and can unfold the reason; no row is left behind. The database's refusal
// (a trigger) is told by the central module's write-back; a refusal before
// the write (a check on posting) by the dialog's own "Controleer de data...".
TEST(TProduktSorteerkenmerken, ARefusedSortCodeShowsTheReason)
{
    // weigeren is a function and not an SQL text, because one case changes the database while the
    // other hangs a check on the dataset.
    struct Geval {
        const char *naam;
        std::function<void(core::TDM &)> weigeren;
        QString tekst;
        QString reden;
    };
    const Geval gevallen[] = {
        {"database",
         [](core::TDM &dm) {
             // Two statements in this order: the trigger refers to the exception by name.
             dm.ExecSQL(QStringLiteral("create exception E_SORTEERKODE 'Sorteerkode geweigerd door de database'"));
             dm.ExecSQL(QStringLiteral("create trigger T_SORTEERKODE for EAB_PRODUKT_SORTEERKODE before insert as begin "
                                       "exception E_SORTEERKODE; end"));
         },
         QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsEABProdukt_Sorteerkode"),
         QStringLiteral("Sorteerkode geweigerd door de database")},
        {"bij het vastleggen",
         [](core::TDM &dm) {
             // Throws while the row is being posted, so this refusal comes from the dataset before
             // the database has seen anything.
             dm.cdsEABProdukt_Sorteerkode->beforePost = [](platform::Dataset &) {
                 throw platform::DatasetError(QStringLiteral("Waarde ontbreekt"));
             };
         },
         QStringLiteral("Controleer de data..."), QStringLiteral("Waarde ontbreekt")},
    };
    for (const Geval &geval : gevallen) {
        ProduktModules m;
        core::TDM &dm = m.hoofd.dm;
        dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) values (1, 'AVA60', '104935', 'J', 'J')"));
        // In place before the form opens. The product itself is already stored, and neither
        // refusal touches its table.
        geval.weigeren(dm);
        dm.cdsproductlijst->refresh();
        masterdata::TFinvulProdukten2 form(m.modules);
        form.setHuidigProductWijzigen(true);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

        m.hoofd.dialogs.clear();
        // Waits for the dialog with this title, and is set up before the click that opens it. The
        // handler picks a code, tabs on to have it taken over, and presses OK; the refusal then
        // follows from that OK.
        const auto geopend = testsupport::bijVenster(QStringLiteral("Toevoegen / Wijzigen Sorteerkode"), [](QDialog &d) {
            testsupport::typ(d, QStringLiteral("Sorteerkode"), QStringLiteral("S20"), Qt::Key_Tab);
            testsupport::klik(d, QStringLiteral("OK"));
        });
        testsupport::klik(form, QStringLiteral("Toevoegen"));
        // Without this check a dialog that never opened would look like a save that stored
        // nothing.
        EXPECT_TRUE(*geopend) << geval.naam;

        const auto &vragen = m.hoofd.dialogs.questions();
        // An ASSERT, because front() below may not be used on an empty list.
        ASSERT_EQ(vragen.size(), 1u) << geval.naam << ": " << m.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vragen.front().kind, testsupport::ScriptedDialogs::Kind::Warning) << geval.naam;
        EXPECT_EQ(vragen.front().text, geval.tekst) << geval.naam;
        // The reason is kept apart in detail; the text compared above does not contain it.
        EXPECT_TRUE(vragen.front().detail.contains(geval.reden)) << geval.naam << ": " << vragen.front().detail.toStdString();
        EXPECT_EQ(m.waarde(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE")), QStringLiteral("0")) << geval.naam;
        // The refused row must have been given up in the dataset too. Left in edit mode, it would
        // remain as pending input after the dialog had closed.
        EXPECT_FALSE(dm.cdsEABProdukt_Sorteerkode->editing()) << geval.naam;
        actie(&form, "tbAnnuleren");
    }
}

TEST(TFProdukten, ANewProductLeftWithAnnulerenIsComplete)
{
    // Here the pick is confirmed and only the form is cancelled. By then the product has been
    // stored with what the code list knows, so it stays; cancelling the pick itself leaves none.
    ProduktModules m;
    masterdata::TFProdukten lijst(nullptr, m.modules, nullptr, nullptr);
    metDialoog([&](QWidget *pick) {
        QTest::keyClicks(kind<QLineEdit>(pick, "edOmschrijving"), QStringLiteral("avalanche"));
        metDialoog([&](QWidget *form) { actie(form, "tbAnnuleren"); });
        klik(pick, "btnOK");
    });
    // Returns after both windows have closed, so the handlers above are set up beforehand.
    lijst.Voegtoe();
    EXPECT_EQ(m.waarde(QStringLiteral("select count(*) from PRODUKT")), QStringLiteral("1"));
    EXPECT_EQ(m.waarde(QStringLiteral("select PRODUKTKOD || '|' || PRODUKTNAA || '|' || SNIJBLOEME from PRODUKT")),
              QStringLiteral("104935|Rosa grootbloemig Avalanche+|J"));
    // The type the code list prescribes for the first place must be filled in as well, although
    // the grower saved nothing in the form.
    EXPECT_EQ(m.waarde(QStringLiteral("select VBN_SK1 from PRODUKT")), QStringLiteral("S20"));
}

TEST(TdlgVBNData, ShowsTheProductAndItsRulesOrTheUnknownCodeHint)
{
    StamlijstModules m;
    // The dialog looks the code up while it is constructed, so its labels can be read without
    // showing it; show() below is for the picture.
    masterdata::TdlgVBNData bekend(nullptr, m.vbn.dm, QStringLiteral("104935"));
    EXPECT_EQ(kind<QLabel>(&bekend, "lbNaam")->text(), QStringLiteral("Rosa grootbloemig Avalanche+"));
    EXPECT_EQ(kind<QTableView>(&bekend, "grdRegels")->model()->rowCount(), 6);
    bekend.show();
    foto(&bekend, QStringLiteral("dlgvbndata"));

    // A text that is no product code must match no product, and comes back in the hint exactly as
    // it was given.
    masterdata::TdlgVBNData onbekend(nullptr, m.vbn.dm, QStringLiteral("1 or 1=1"));
    EXPECT_TRUE(kind<QLabel>(&onbekend, "lbOnbekend")->text().startsWith(QStringLiteral("Onbekende code : 1 or 1=1.")));
}

TEST(TFinvulProdukten2, ShowsTheVbnStateOfARealLookingProductAndKeepsItsPhotosInOrder)
{
    ProduktModules m;
    core::TDM &dm = m.hoofd.dm;
    // The grower's own container has the same code, 533, as the product below.
    dm.ExecSQL(QStringLiteral("insert into FUSTEN (NUMMER, KODE, OMSCHRIJV) values (1, '533', 'Bloemenbak laag')"));
    dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR, VBA_OPSTEL, FHFUSTKODE, "
                              "INHOUDFUST, AANTALFUST, KWEKER_ANR, PRIJS_KLOK_DOORDRAAI, OPMERKING) values (1, 'AVA60', "
                              "'Rosa grootbloemig Avalanche+', '104935', 'J', 'J', 1, 533, 50, 12, 'AV-60', 0.25, '0,45')"));
    // Position 2 is left open on purpose. The code list prescribes S05 there, which gives the red
    // label and the message of "VBN Check" further on.
    for (const char *rij : {"1, 'S20', 'Lengte', '060', 1, 1", "1, 'S62', 'Land van herkomst', 'NL', 3, 2", "1, 'S98', 'Kwaliteitsgroep', 'A1', 4, 3",
                            "1, 'S50', 'Hoofdkleur', 'WI', 5, 3"})
        dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, REGULATION_TYPE_ID) "
                                  "values (%1)").arg(QString::fromLatin1(rij)));
    dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESCHRIJVING, ACCOUNT) values (1, '871234500000110000000000AV', "
                              "'Avalanche bos', 1)"));
    dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESCHRIJVING, ACCOUNT) values (2, '871234500000110000000000AK', "
                              "'Avalanche kop', 1)"));
    // VOLGNR gives the order: the photo ending in AV first and the one ending in AK second, until
    // the button swaps them.
    dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 1, 'J', 1)"));
    dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 2, 'N', 2)"));
    dm.cdsproductlijst->refresh();
    dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1);

    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    masterdata::TframeSorteercodes *frame = form.frame();
    // Takes the text colour from the label's palette, which is where the frame's colour for the
    // state can be read back.
    const auto kleur = [&](const char *label) { return kind<QLabel>(frame, label)->palette().color(QPalette::WindowText); };
    EXPECT_EQ(kind<QLabel>(frame, "lbInfo1")->text(), QStringLiteral("S20 Verplicht"));
    // Green for a mandatory type that is there. S05 below has the same wording, "Verplicht", but
    // is red and bold because position 2 is empty.
    EXPECT_EQ(kleur("lbInfo1"), QColor(0, 128, 0));
    EXPECT_EQ(kind<QLabel>(frame, "lbInfo2")->text(), QStringLiteral("S05 Verplicht"));
    EXPECT_EQ(kleur("lbInfo2"), QColor(Qt::red));
    EXPECT_TRUE(kind<QLabel>(frame, "lbInfo2")->font().bold());
    // Yellow is a milder signal than red: S21 at position 3 is no longer advised, and the tooltip
    // gives the date, which is left out of the comparison.
    EXPECT_EQ(kind<QWidget>(frame, "p3")->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(kind<QWidget>(frame, "p3")->toolTip().startsWith(QStringLiteral("S21 wordt niet meer \"geadviseerd\" sinds ")));
    // The data behind the entry is the bare value as stored, apart from the text the box displays.
    EXPECT_EQ(kind<QComboBox>(frame, "cbWaarde1")->currentData().toString(), QStringLiteral("060"));
    // A sort code's name reads whole beside the clear icon (a square of the field's height).
    for (const char *naam : {"cbSK1", "cbSK2", "cbSK3"}) {
        // The width must hold the text, a square icon as wide as the field is high, and 8 pixels
        // of room. A text of 100 pixels in a field 22 high thus needs at least 130.
        const QLineEdit *tekst = kind<QComboBox>(frame, naam)->lineEdit();
        EXPECT_GE(tekst->width(), tekst->fontMetrics().horizontalAdvance(tekst->text()) + tekst->height() + 8)
            << naam << ' ' << tekst->text().toStdString();
    }
    const QLabel *soort = kind<QLabel>(frame, "lbInfo4");
    EXPECT_EQ(soort->text(), QStringLiteral("S98 Toegestaan"));
    // sizeHint is the width the label needs for its text, so anything narrower would cut it off.
    EXPECT_GE(soort->width(), soort->sizeHint().width());
    EXPECT_EQ(form.fotos()->grid()->model()->rowCount(), 2);
    foto(&form, QStringLiteral("finvulprodukten2_avalanche"));

    // "VBN Check": the missing mandatory type is told, the match never.
    m.hoofd.dialogs.clear();
    form.VBNCheck();
    // The 2 in the message is the position. Nothing is said about position 1, where the type
    // agrees.
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral("Afwijkende sorteerkode (2):  moet S05 zijn volgens VBN data , VERPLICHT")});

    // The second photo moved up: the places and the summary follow.
    dm.beeldbankopslag().NaarProductBeeldPositie(2);
    klik(form.fotos(), "btnOmhoog");
    // The button rewrites the stored summary in the new order, with AK now in front of AV.
    EXPECT_EQ(m.waarde(QStringLiteral("select FOTOCODES from PRODUKT where NUMMER = 1")),
              QStringLiteral("871234500000110000000000AK,871234500000110000000000AV"));
    // The moved photo stays the current one, now at place 1, so pressing the button again would
    // act on the same photo. value_or supplies a blank record when there is no current photo,
    // which makes the comparison fail cleanly.
    EXPECT_EQ(dm.beeldbankopslag().HuidigProductBeeld().value_or(core::ProductBeeld{}).beeld, 2);
    EXPECT_EQ(dm.beeldbankopslag().ProductBeeldPositie(), 1);
    actie(&form, "tbAnnuleren");
}

// The photo "Check" asks the image-bank windows the form was given and stores
// the status they return; without them it stays disabled.
TEST(TProduktFotos, CheckGoesThroughTheImageBankWindowsItWasGiven)
{
    // Implements the whole interface because its functions are abstract, but only BeeldStatus
    // matters here: it notes what was asked and returns a fixed status that can be recognised in
    // the database.
    struct Vensters : core::Beeldbankvensters {
        QStringList gevraagd; // picture/account
        bool KiesBeeld(QWidget *, int) override { return false; }
        void ToonVoorbeeld(const QString &, QWidget *) override {}
        void SluitVoorbeeld() override {}
        void BeeldenPerPartij(QWidget *, int, int) override {}
        void NieuweBeeldenBijPartij(QWidget *, int) override {}
        std::optional<int> BeeldStatus(const QString &beeldId, int account) override
        {
            gevraagd << beeldId + QLatin1Char('/') + QString::number(account);
            return 3;
        }
        void BeeldbankAccounts(QWidget *) override {}
        bool CheckBeeldID(QWidget *) override { return false; }
        void UploadNieuw(QWidget *) override {}
    } vensters;
    ProduktModules m;
    core::TDM &dm = m.hoofd.dm;
    dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA) values (1, 'AVA60', 'Rosa grootbloemig Avalanche+')"));
    // Account 2 differs from the picture's number 1, so the request shows which of the two was
    // passed on.
    dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESCHRIJVING, ACCOUNT) values (1, '871234500000110000000000AV', "
                              "'Avalanche bos', 2)"));
    dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 1, 'J', 1)"));

    // Built without image-bank windows: the button has nothing to ask and must be disabled from
    // the start.
    masterdata::TProduktFotos zonder(m.modules, nullptr);
    EXPECT_FALSE(kind<QPushButton>(&zonder, "btnCheck")->isEnabled());

    masterdata::TProduktFotos fotos(m.modules, &vensters);
    // Loads the photos of product 1 into the window; until then there is none for "Check" to ask
    // about.
    fotos.BeeldenVerversen(1);
    fotos.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fotos));
    klik(&fotos, "btnCheck");
    // Exactly one request, made of the picture's code and its own account.
    EXPECT_EQ(vensters.gevraagd, QStringList{QStringLiteral("871234500000110000000000AV/2")});
    // The 3 returned by BeeldStatus has been written to the picture's row.
    EXPECT_EQ(m.waarde(QStringLiteral("select STATUS from BEELDEN where NUMMER = 1")), QStringLiteral("3"));
}

// A photo whose code no longer fits the product's photo summary is refused
// with one warning, and the links stay as they were.
TEST(TProduktFotos, APhotoThatDoesNotFitTheSummaryIsToldOnce)
{
    // Plays a grower who chooses photo 6. The choice is passed on as the current row of the image
    // bank's dataset, and the returned bool says whether something was chosen.
    struct Vensters : core::Beeldbankvensters {
        imagebank::Beeldbank *beeldbank = nullptr;
        bool KiesBeeld(QWidget *, int) override
        {
            // The photos are inserted past this dataset, so it is closed and opened to read them
            // before photo 6 can be found.
            beeldbank->beelden().close();
            beeldbank->beelden().open();
            return beeldbank->beelden().locate(QStringLiteral("NUMMER"), 6);
        }
        void ToonVoorbeeld(const QString &, QWidget *) override {}
        void SluitVoorbeeld() override {}
        void BeeldenPerPartij(QWidget *, int, int) override {}
        void NieuweBeeldenBijPartij(QWidget *, int) override {}
        std::optional<int> BeeldStatus(const QString &, int) override { return std::nullopt; }
        void BeeldbankAccounts(QWidget *) override {}
        bool CheckBeeldID(QWidget *) override { return false; }
        void UploadNieuw(QWidget *) override {}
    } vensters;
    ProduktModules m;
    core::TDM &dm = m.hoofd.dm;
    // Set after the modules, because vensters is declared before them. It is in place well before
    // the click that calls KiesBeeld.
    vensters.beeldbank = &m.hoofd.beeldbank;
    dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA) values (1, 'AVA60', 'Rosa grootbloemig Avalanche+')"));
    // Every code is one letter repeated 26 times, B for photo 1 up to G for photo 6. Joined with
    // commas, five codes take 5 x 26 + 4 = 134 characters and a sixth makes it 161, which is more
    // than the summary takes.
    for (int b = 1; b <= 6; ++b)
        dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, ACCOUNT) values (%1, '%2', 1)").arg(b).arg(QString(26, QLatin1Char('A' + b))));
    for (int b = 1; b <= 5; ++b)
        dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, %1, 'J', %1)").arg(b));
    // The links were inserted directly, so the summary is brought in line first; otherwise voor
    // would not hold the five codes.
    dm.producten().FotocodesBijwerken(1);
    const QString voor = m.waarde(QStringLiteral("select FOTOCODES from PRODUKT where NUMMER = 1"));

    masterdata::TProduktFotos fotos(m.modules, &vensters);
    fotos.BeeldenVerversen(1);
    fotos.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fotos));
    m.hoofd.dialogs.clear();
    // "Toevoegen" calls KiesBeeld, which answers at once with photo 6, and the refusal follows
    // within this click.
    testsupport::klik(fotos, QStringLiteral("Toevoegen"));
    // The text comes from the same function the program offers for it, so a change of wording does
    // not break the test.
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{core::FotocodesTeLangMelding()});
    // The link to photo 6 may not stay behind after its code was refused in the summary.
    EXPECT_EQ(m.waarde(QStringLiteral("select count(*) from PRODUCT_BEELDEN where PRODUCT = 1")), QStringLiteral("5"));
    EXPECT_EQ(m.waarde(QStringLiteral("select FOTOCODES from PRODUKT where NUMMER = 1")), voor);
}

TEST(TFProdukten, SortCodeCellsShowTheVbnState)
{
    ProduktModules m;
    core::TDM &dm = m.hoofd.dm;
    // Inserted in another order than the list shows: it sorts by own code, so the rows become
    // AVA60, BALT and NAOMI70.
    const char *producten[] = {"1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 50",
                               "2, 'NAOMI70', 'Rosa grootbloemig Red Naomi!', '114437', 'J', 40",
                               "3, 'BALT', 'Chrysanthemum tros Baltica', '112581', 'J', 10"};
    for (const char *rij : producten)
        dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR, INHOUDFUST) values (%1)")
                       .arg(QString::fromLatin1(rij)));
    // AVA60 has nothing at position 2, NAOMI70 has both S20 and S05, and BALT has S98 where
    // another type belongs.
    for (const char *rij : {"1, 'S20', '060', 1", "1, 'S62', 'NL', 3", "2, 'S20', '070', 1", "2, 'S05', '003', 2", "3, 'S98', 'A1', 1"})
        dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (%1)").arg(QString::fromLatin1(rij)));
    // Direct inserts bring no VBN data with them. This call applies the code list to all products,
    // and has to run before the refresh so that the list reads the result.
    masterdata::AlleProdukten_VBNCodelijst_Toepassen(dm, m.vbn.dm, QString(), QDate::currentDate(), m.hoofd.dialogs);
    dm.cdsproductlijst->refresh(); // as the menu's launcher does

    masterdata::TFProdukten lijst(nullptr, m.modules, nullptr, nullptr);
    lijst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lijst));
    QAbstractItemModel *model = lijst.grid()->model();
    ASSERT_EQ(model->rowCount(), 3);
    // A cell without a colour of its own yields an invalid QColor, which differs from red, so the
    // check on AVA60's first code also accepts a plain cell.
    const auto achtergrond = [&](int rij, int kolom) { return model->index(rij, kolom).data(Qt::BackgroundRole).value<QColor>(); };
    // AVA60: S1 is the mandatory S20 (the column's own colour), S2 lacks the mandatory S05.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("AVA60"));
    EXPECT_NE(achtergrond(0, 6), QColor(Qt::red));
    EXPECT_EQ(achtergrond(0, 8), QColor(Qt::red));
    // BALT: S98 where S20 is prescribed.
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("BALT"));
    EXPECT_EQ(achtergrond(1, 6), QColor(Qt::red));
    // Every title reads whole at the default widths ("Waarde (1)", not "Waarde (1").
    QHeaderView *kop = lijst.grid()->horizontalHeader();
    // sectionSizeHint is the width a header needs for its title, and it is compared column by
    // column.
    for (int kolom = 0; kolom < kop->count(); ++kolom)
        EXPECT_GE(kop->sectionSize(kolom), kop->sectionSizeHint(kolom)) << model->headerData(kolom, Qt::Horizontal).toString().toStdString();
    // The legend explains every colour a cell shows.
    QList<QColor> uitgelegd;
    // The squares of the legend share one object name and carry their colour in a property, so a
    // newly added square is picked up by itself.
    for (const QLabel *vlak : lijst.findChildren<QLabel *>(QStringLiteral("legendaVlak")))
        uitgelegd << vlak->property("kleur").value<QColor>();
    // Goes through every cell and not just the sort codes, so a new colour anywhere in the list
    // needs a square in the legend.
    for (int rij = 0; rij < model->rowCount(); ++rij)
        for (int kolom = 0; kolom < model->columnCount(); ++kolom) {
            const QVariant kleur = model->index(rij, kolom).data(Qt::BackgroundRole);
            // A cell that sets no background gives an invalid value and needs no explanation.
            if (kleur.isValid()) {
                EXPECT_TRUE(uitgelegd.contains(kleur.value<QColor>())) << rij << ',' << kolom << ' ' << kleur.value<QColor>().name().toStdString();
            }
        }
    // The highlight of a selected row would cover the cell colours in the picture.
    lijst.grid()->clearSelection();
    foto(&lijst, QStringLiteral("fprodukten_kleuren"));

    // Hiding the selected row and showing only the visible ones.
    lijst.grid()->selectRow(2);
    // Row 2 is NAOMI70, the last by code, so that is the one product expected with ZICHTBAAR 'N'.
    lijst.ZichtbaarZetten(2);
    EXPECT_EQ(m.waarde(QStringLiteral("select list(KODE) from PRODUKT where ZICHTBAAR = 'N'")), QStringLiteral("NAOMI70"));
    // A real mouse click, so the filter is switched the way a grower does it and not by setting
    // the button's state.
    QTest::mouseClick(kind<QRadioButton>(&lijst, "rbFilter1"), Qt::LeftButton);
    // Three products less the hidden one; model is still the same object, so the filter works on
    // the open list.
    EXPECT_EQ(model->rowCount(), 2);
}

// "Plantenpaspoort" opens the passport window for a plant product with its
// VBN code; a cut flower gets the message instead.
TEST(TFProdukten, PlantenpaspoortAlleenVoorPlanten)
{
    ProduktModules m;
    // SNIJBLOEME decides: 'J' is a cut flower, and the 'N' of the next product makes it a plant.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, ZICHTBAAR, SNIJBLOEME) values (1, 'AVA60', '104935', 'J', 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, ZICHTBAAR, SNIJBLOEME) values (2, 'PHAL', '201535', 'J', 'N')"));
    m.hoofd.dm.cdsproductlijst->refresh();
    // The passport window as the shell hands it to the product list.
    struct Paspoort final : core::Paspoortvensters {
        // Keeps the arguments of each call as a list of numbers, with the bool as 1 or 0, so that
        // one comparison covers them all.
        void ToonPlantenpaspoort(QWidget *, int vbnCode, int produkt, int naw, bool alleenZichtbaar) override
        {
            geopend << QList<int>{vbnCode, produkt, naw, alleenZichtbaar ? 1 : 0};
        }
        QList<QList<int>> geopend;
    } paspoort;
    const QList<QList<int>> &geopend = paspoort.geopend;
    masterdata::TFProdukten lijst(nullptr, m.modules, &paspoort, nullptr);
    // The action works on the current row of the dataset, so the product is chosen by moving
    // there.
    ASSERT_TRUE(m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1));
    actie(&lijst, "tbPaspoort");
    // The space at the end belongs to the message and is compared along with it.
    EXPECT_EQ(m.hoofd.dialogs.texts().last(), QStringLiteral("Dit is geen plant. Plantenpaspoort maken is niet mogelijk "));
    ASSERT_TRUE(m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 2));
    actie(&lijst, "tbPaspoort");
    // One call after two presses shows that the cut flower did not open the window.
    ASSERT_EQ(geopend.size(), 1);
    // The VBN code of the plant and its product number, then 0 for naw and 0 for false.
    EXPECT_EQ(geopend.first(), (QList<int>{201535, 2, 0, 0}));
}

// The longest value and the longest type name of the code list read whole in
// their boxes, beside the clear icon and the arrow, and the form still fits a
// laptop screen.
TEST(TFinvulProdukten2, TheLongestSortCodeValueAndNameReadWhole)
{
    ProduktModules m;
    core::TDM &dm = m.hoofd.dm;
    // The longest value is looked up in the code list itself, so the test keeps testing the worst
    // case when the list changes. The second sort key narrows the choice between descriptions of
    // equal length.
    const QStringList waarde = m.vbn.dm
                                   .Get_StrValue(QStringLiteral("select first 1 FEATURE_TYPE_ID || '|' || FEATURE_VALUE from VBN_FEATURE_VALUE "
                                                                "order by char_length(DUTCH_FEATURE_VALUE_DESCRIPTION) desc, FEATURE_TYPE_ID"))
                                   .split(QLatin1Char('|'));
    // split gives a single part when the query found nothing, and more than two if a value
    // contained a bar. Both are stopped here, before at(1) is used.
    ASSERT_EQ(waarde.size(), 2);
    // The type with the longest name need not be the one with the longest value, so it is looked
    // up separately.
    const QString type = m.vbn.dm.Get_StrValue(
        QStringLiteral("select first 1 FEATURE_TYPE_ID from VBN_FEATURE_TYPE order by char_length(DUTCH_FEATURE_TYPE_DESCRIPTION) desc"));
    dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) "
                              "values (1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J')"));
    // The longest value goes to positions 2 and 5 and the longest type name, without a value, to
    // position 3. Code and value are filled in by one arg call, so a percent sign in the code is
    // not taken for a marker of the value.
    for (const auto &[positie, kode, w] : {std::tuple{2, waarde.at(0), waarde.at(1)}, std::tuple{3, type, QString()}, std::tuple{5, waarde.at(0), waarde.at(1)}})
        dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, '%1', '%2', %3)")
                       .arg(kode, w)
                       .arg(positie));
    dm.cdsproductlijst->refresh();
    dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1);
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Lets the pending layout work finish, so that the widths measured below are final.
    QApplication::processEvents();
    masterdata::TframeSorteercodes *frame = form.frame();
    // The text area of a box, without its arrow and frame.
    const auto tekstvlak = [](const QComboBox *combo) {
        // Asks the style for the same rectangle it uses when drawing. editable is set by hand
        // because initFrom copies only general widget state, and the text area depends on it.
        QStyleOptionComboBox optie;
        optie.initFrom(combo);
        optie.editable = combo->isEditable();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &optie, QStyle::SC_ComboBoxEditField, combo).width();
    };
    for (const char *naam : {"cbWaarde2", "cbWaarde5"}) {
        const QComboBox *box = kind<QComboBox>(frame, naam);
        // The value stands in brackets at the very end of the text, so it would be the first thing
        // lost in a box that is too narrow.
        EXPECT_TRUE(box->currentText().endsWith(QStringLiteral("(%1)").arg(waarde.at(1)))) << box->currentText().toStdString();
        EXPECT_GE(tekstvlak(box), box->fontMetrics().horizontalAdvance(box->currentText())) << naam << ' ' << box->currentText().toStdString();
        EXPECT_TRUE(box->isVisible()) << naam;
    }
    const QLineEdit *naam = kind<QComboBox>(frame, "cbSK3")->lineEdit();
    // Shows that the box really holds the type picked for its long name; otherwise the width below
    // would prove nothing.
    EXPECT_TRUE(naam->text().startsWith(type + QStringLiteral(" ("))) << naam->text().toStdString();
    EXPECT_GE(naam->width(), naam->fontMetrics().horizontalAdvance(naam->text()) + naam->height() + 8) << naam->text().toStdString();
    // The group's title is the form's own.
    EXPECT_EQ(kind<QGroupBox>(frame, "gbBrief")->title(), QStringLiteral("Soreerkoden (op brief)"));
    // The long texts may not be given room by making the form wider than the screen.
    EXPECT_LE(form.width(), 1366);
    foto(&form, QStringLiteral("finvulprodukten2_lang"));
    actie(&form, "tbAnnuleren");
}

// At its own size the list fits a laptop screen and shows what a grower works
// with: the product and its sort codes, and every toolbar button (none behind
// the overflow), also with more products than the grid has rows.
TEST(TFProdukten, FitsALaptopScreenWithTheSortCodesAndEveryToolbarButton)
{
    ProduktModules m;
    // Forty products are more than the grid can show at once, so the vertical scroll bar appears
    // and takes its share of the width.
    for (int nummer = 1; nummer <= 40; ++nummer)
        m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) "
                                          "values (%1, 'AVA%1', 'Rosa grootbloemig Avalanche+', '104935', 'J')")
                               .arg(nummer));
    m.hoofd.dm.cdsproductlijst->refresh();
    masterdata::TFProdukten lijst(nullptr, m.modules, nullptr, nullptr);
    lijst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lijst));
    // Column and toolbar positions are read below, so the layout has to be settled first.
    QApplication::processEvents();
    EXPECT_LE(lijst.width(), 1366);
    EXPECT_LE(lijst.height(), 728); // a laptop screen less its task bar
    QTableView *grid = lijst.grid();
    // Confirms that the narrow case is the one being measured: with the bar visible, the viewport
    // has less room for columns.
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    const QAbstractItemModel *model = grid->model();
    for (int kolom = 0; kolom < model->columnCount(); ++kolom) {
        const QString titel = model->headerData(kolom, Qt::Horizontal).toString();
        // A column counts as visible only when both its left and right edge lie within the
        // viewport, without scrolling sideways.
        EXPECT_TRUE(grid->columnViewportPosition(kolom) >= 0
                    && grid->columnViewportPosition(kolom) + grid->columnWidth(kolom) <= grid->viewport()->width())
            << titel.toStdString();
        // Stops after this column has been checked itself; the columns behind it may lie outside
        // the view.
        if (titel == QStringLiteral("Overige Sorteerkoden"))
            break;
    }
    auto *werkbalk = kind<QToolBar>(&lijst, "tbProducten");
    for (QAction *a : werkbalk->actions()) {
        // A button that does not fit moves to the toolbar's overflow, so it is hidden or lies
        // outside the bar's rectangle. The pointer is tested first because an action need not have
        // a widget.
        QWidget *knop = werkbalk->widgetForAction(a);
        EXPECT_TRUE(knop && knop->isVisible() && werkbalk->rect().contains(knop->geometry())) << a->text().toStdString();
    }
    foto(&lijst, QStringLiteral("fprodukten_standaard"));
}

// The form opens whole on a laptop screen of 1366 x 768, centred over the
// window it was opened from, with its status line, where "Bewaar" says that
// the product was saved.
TEST(TFinvulProdukten2, FitsALaptopScreenAndShowsItsSaveMessage)
{
    ProduktModules m;
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) "
                                      "values (1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J')"));
    m.hoofd.dm.cdsproductlijst->refresh();
    ASSERT_TRUE(m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1));
    QWidget scherm; // the window it opens over, as large as the screen
    scherm.setGeometry(QRect(QPoint(0, 0), testsupport::KleinScherm));
    scherm.show();
    // Passing scherm as parent is what gives the form a window to centre over.
    masterdata::TFinvulProdukten2 form(m.modules, &scherm, nullptr);
    form.setHuidigProductWijzigen(true);
    form.verbergBladeren();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    // frameGeometry includes the title bar and borders, so the window counts in full and not just
    // its contents.
    EXPECT_TRUE(scherm.frameGeometry().contains(form.frameGeometry()))
        << form.frameGeometry().y() << " + " << form.frameGeometry().height();
    testsupport::pastOpScherm(form);
    // Pressed after the size checks, so that the message appears in the form as it was first
    // opened.
    testsupport::klik(form, QStringLiteral("Bewaar"));
    auto *status = kind<QStatusBar>(&form, "sbStatus");
    EXPECT_TRUE(status->currentMessage().startsWith(QStringLiteral("Product \"AVA60\" bewaard om "))) << status->currentMessage().toStdString();
    testsupport::bruikbaar(status, QStringLiteral("de statusregel"));
    testsupport::klik(form, QStringLiteral("Sluiten"));
}

// "Bewaar" pressed over a code another product has, straight from typing it:
// the refusal is told once. Each message box takes the keyboard focus from
// the code field, as a real one does, and leaving the field must not ask
// again over the open box.
TEST(TFinvulProdukten2, ADuplicateCodeSavedStraightFromTypingIsToldOnce)
{
    ProduktModules m;
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (1, 'AVA60', 'Avalanche', '104935', 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (2, 'AVA70', 'Avalanche', '104935', 'J')"));
    m.hoofd.dm.cdsproductlijst->refresh();
    // Product 2 is being edited, so the code typed below belongs to another row.
    m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 2);
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The box's own window, which takes the focus while a message is open.
    QWidget doos;
    // A window needs a child that accepts the keyboard before it can take the focus away; a line
    // edit does.
    auto *knop = new QLineEdit(&doos);
    // Runs for each message while it is open: focus goes to the other window and back to the form.
    // The code field thereby gets the same loss of focus as under a real message box, which is the
    // moment a second check could start.
    m.hoofd.dialogs.whileOpen = [&] {
        doos.show();
        QApplication::setActiveWindow(&doos);
        knop->setFocus();
        doos.hide();
        QApplication::setActiveWindow(&form);
    };
    auto *kode = kind<QLineEdit>(&form, "dbKode");
    // Typed here without the typ helper, because that would end the edit and have the code checked
    // before "Bewaar" is pressed.
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("AVA60"));
    // Nothing may be left from opening or typing, since the list is compared as a whole below.
    m.hoofd.dialogs.clear();
    testsupport::klik(form, QStringLiteral("Bewaar"));
    QStringList overElkaar;
    // overAnder marks a question that came up while another was still open. These are gathered
    // apart, so a failure shows which text was stacked.
    for (const auto &vraag : m.hoofd.dialogs.questions())
        if (vraag.overAnder)
            overElkaar << vraag.text;
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral("Deze kode is niet uniek. Wijzig de waarde om te kunnen bewaren.")});
    EXPECT_TRUE(overElkaar.isEmpty()) << overElkaar.join(u'|').toStdString();
    EXPECT_EQ(m.waarde(QStringLiteral("select KODE from PRODUKT where NUMMER = 2")), QStringLiteral("AVA70"));
    // The hook refers to doos, knop and form, and cancelling below should run without the focus
    // being moved about.
    m.hoofd.dialogs.whileOpen = nullptr;
    actie(&form, "tbAnnuleren");
    EXPECT_FALSE(form.isVisible());
}

// A save over a product another workstation changed since the form read it
// is refused with one question, and nothing else is said about it.
// A save over another workstation's change, or of a product another
// workstation deleted, is told once; after "Annuleren" the input stays on
// screen and nothing says it was stored: "Bewaar" again is refused again,
// and closing the window asks about the input that was not stored.
TEST(TFinvulProdukten2, ASaveOverAnotherWorkstationsChangeIsToldOnce)
{
    // What the other workstation did, the start of the question it leads to, and one of the two
    // ways out of the window.
    struct Geval {
        const char *naam;
        const char *ander;
        QString melding;
        QString opgeslagen; // the product as stored afterwards
        bool annuleren;     // left with "Annuleren", else closed as a window is
    };
    // The cases divide the ways out between them: the changed product is left with "Annuleren",
    // the deleted one by closing the window, which asks first.
    const Geval gevallen[] = {
        {"gewijzigd", "update PRODUKT set AANTALFUST = 30 where NUMMER = 1",
         QStringLiteral("Het record PRODUKT (NUMMER 1) is intussen door een ander gewijzigd"), QStringLiteral("Roos|30"), true},
        {"verwijderd", "delete from PRODUKT where NUMMER = 1", QStringLiteral("Het record PRODUKT (NUMMER 1) is intussen door een ander verwijderd"),
         QString(), false},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Both cases start from their own product 1, since the first changes it and the second
        // deletes it.
        ProduktModules m;
        m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, AANTALFUST, ZICHTBAAR) "
                                          "values (1, 'ROOS1', 'Roos', '104935', 10, 'J')"));
        m.hoofd.dm.cdsproductlijst->refresh();
        masterdata::TFinvulProdukten2 form(m.modules);
        form.setHuidigProductWijzigen(true);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The statement goes past the form, which still holds the row as it read it; on saving
        // that looks the same as a change from elsewhere.
        m.hoofd.dm.ExecSQL(QString::fromLatin1(g.ander));
        auto *naam = kind<QLineEdit>(&form, "dbOmschrijving");
        naam->setFocus();
        naam->selectAll();
        // The edit is in the name while the other changed the number, so the save is refused even
        // though the two touch different fields.
        QTest::keyClicks(naam, QStringLiteral("Roos B"));
        const auto *status = kind<QStatusBar>(&form, "sbStatus");
        // The second round shows that Cancel did not mark the input as saved: the same question
        // has to come again, once.
        for (int keer = 1; keer <= 2; ++keer) {
            SCOPED_TRACE(keer);
            m.hoofd.dialogs.clear();
            m.hoofd.dialogs.answerCancel();
            testsupport::klik(form, QStringLiteral("Bewaar"));
            ASSERT_EQ(m.hoofd.dialogs.texts().size(), 1) << m.hoofd.dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(m.hoofd.dialogs.texts().first().startsWith(g.melding)) << m.hoofd.dialogs.texts().first().toStdString();
            EXPECT_FALSE(status->currentMessage().contains(QStringLiteral("bewaard"))) << status->currentMessage().toStdString();
            // The typed name stays in the field, so the grower does not have to enter it again.
            EXPECT_EQ(naam->text(), QStringLiteral("Roos B"));
            // Shows the other's 30 with the old name "Roos". For the deleted product there is no
            // row to read, so the expected text is empty: the save may not bring it back.
            EXPECT_EQ(m.waarde(QStringLiteral("select PRODUKTNAA || '|' || AANTALFUST from PRODUKT where NUMMER = 1")), g.opgeslagen);
        }
        // "Annuleren" drops the input; a window closed with input that was
        // not stored asks, and No leaves it.
        m.hoofd.dialogs.clear();
        // Scripted for both cases, but only closing the window asks something; "Annuleren" leaves
        // without using it.
        m.hoofd.dialogs.answerNo();
        if (g.annuleren)
            actie(&form, "tbAnnuleren");
        else
            form.close();
        // The exact list again: none for "Annuleren", and for closing just the one question, with
        // no second message about the conflict.
        EXPECT_EQ(m.hoofd.dialogs.texts(), g.annuleren ? QStringList{} : QStringList{QStringLiteral("Wijzigingen opslaan ?")});
        EXPECT_FALSE(form.isVisible());
        // Leaving the window must not write either, so the stored row is compared once more.
        EXPECT_EQ(m.waarde(QStringLiteral("select PRODUKTNAA || '|' || AANTALFUST from PRODUKT where NUMMER = 1")), g.opgeslagen);
    }
}
