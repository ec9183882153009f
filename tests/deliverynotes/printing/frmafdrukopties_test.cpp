// The editor's menu "instellingen" as a window (offscreen): a chosen option
// reaches the print form and is still chosen in the next editor,
// "Nogmaals printen" prints again, "Barcode Herbepalen" and the letter
// code's arrows give the lots their letter codes again, "A4 printen"
// switches the auction to A4.
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "platform/forms/qtreportvensters.h"
#include "core/settings/datafolders.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;
using platform::Answer;

namespace {

// What reached the preview and the print dialog; the dialog prints into a PDF file.
struct Uitvoer {
    // Holds the pages of the latest preview, because Voorbeeld assigns the list and does not
    // append. The tests clear it before a second preview, so a preview that never comes shows as
    // size 0 and not as the pages of the one before.
    QList<platform::Report> voorbeeld;
    int printdialogen = 0;
    QString bestand;
};

// Works through a reference to the fixture's Uitvoer, because the object itself is handed over to
// setReportVensters and the test can then no longer reach it. The Uitvoer must therefore outlive
// this object.
class OpgenomenVensters : public platform::QtReportVensters {
public:
    explicit OpgenomenVensters(Uitvoer &uitvoer)
        : QtReportVensters(platform::installedDialogs())
        , m_uitvoer(uitvoer)
    {
    }
    void Voorbeeld(const QList<platform::Report> &paginas) override { m_uitvoer.voorbeeld = paginas; }
    bool PrintDialoog(QPrinter &printer) override
    {
        // Counts before anything is printed. Returning true stands for the user pressing OK, after
        // the printer has been pointed at the PDF, so the caller goes on to print into that file.
        ++m_uitvoer.printdialogen;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_uitvoer.bestand);
        return true;
    }

private:
    Uitvoer &m_uitvoer;
};

struct OptiesFixture : AanvoerbriefFixture {
    QTemporaryDir map;
    Uitvoer uitvoer;
    OptiesFixture()
    {
        // QTemporaryDir::path() ends without a slash, so one is added here. The base fixture has
        // already been built when this runs.
        core::ProgrammaMap = map.path() + QLatin1Char('/');
        uitvoer.bestand = map.filePath(QStringLiteral("afdruk.pdf"));
        platform::setReportVensters(std::make_unique<OpgenomenVensters>(uitvoer));
    }
    // Takes the recording windows out while uitvoer still exists: the body of a destructor runs
    // before the members are destroyed, and m_uitvoer refers to one of them.
    ~OptiesFixture() { platform::setReportVensters(nullptr); }

    // Starts from the choice klokBloemen() gives and changes just the supply type and the message
    // type, so the other fields stay equal to those of the other tests.
    static NieuweEABKeuze bemiddeld()
    {
        NieuweEABKeuze k = klokBloemen();
        k.aanvoertype = core::TAanvoerType::atConnect_DIS;
        k.berichttype = core::TBerichtType::btConnect;
        return k;
    }
    // Joins letter code and lot letter per row in view order, both trimmed so that padding in the
    // columns does not reach the comparison: "AB1000" and "A" give "AB1000A".
    QStringList codes()
    {
        platform::Dataset *p = eab.cdsPartijen;
        QStringList uit;
        for (int r = 0; r < p->viewRowCount(); ++r)
            uit << p->valueAt(r, p->fieldByName(QStringLiteral("BARCODE_IN_GRID")).index()).toString().trimmed()
                       + p->valueAt(r, p->fieldByName(QStringLiteral("VOLGLETTER")).index()).toString().trimmed();
        return uit;
    }
};

QAction *actie(TfrmAanvoerbrief &frm, const char *naam)
{
    // Uses EXPECT because an ASSERT macro returns without a value and cannot stand in a function
    // that returns a pointer. The name must be the object name the action has in the editor.
    auto *a = frm.findChild<QAction *>(QString::fromLatin1(naam));
    EXPECT_TRUE(a) << naam;
    return a;
}

void lot(TfrmAanvoerbrief &frm, const QString &code)
{
    // setText does not emit editingFinished, so the lot is added by calling the action's handler
    // directly. The code must be in the field before that call.
    frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"))->setText(code);
    frm.acPartijToevoegenExecute();
}

} // namespace

TEST(FrmAfdrukOpties, PrijsAfdrukkenReachesThePrintFormAndIsKeptForTheNextEditor)
{
    OptiesFixture f;
    int nummer = 0;
    {
        // The inner block destroys the first editor before the second one is made. What the second
        // shows can then only come from what was stored; nummer carries the note across.
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, OptiesFixture::bemiddeld(), nullptr);
        frm.show();
        nummer = frm.brief().Nummer();
        lot(frm, QStringLiteral("TULP1")); // its price: 0.35
        frm.brief().ZetVeld(QStringLiteral("KOPER_NUMMER"), 321);
        f.eab.cdsEAB->post();
        QAction *prijs = actie(frm, "Prijsafdrukken1");
        ASSERT_FALSE(prijs->isChecked());
        actie(frm, "acVoorbeeld")->trigger();
        // The dialog texts go into the failure message, so that a preview stopped by a question or
        // a warning shows which one it was.
        ASSERT_EQ(f.uitvoer.voorbeeld.size(), 1) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(f.uitvoer.voorbeeld.front().tekst(QStringLiteral("pplbPrijs_A")).isEmpty());

        prijs->trigger();
        f.uitvoer.voorbeeld.clear();
        actie(frm, "acVoorbeeld")->trigger();
        ASSERT_EQ(f.uitvoer.voorbeeld.size(), 1);
        // For the price 0.35 this field holds just "0". What counts here is the difference with
        // the empty text of the first preview.
        EXPECT_EQ(f.uitvoer.voorbeeld.front().tekst(QStringLiteral("pplbPrijs_A")), QStringLiteral("0"));
        // The answer has to be queued before closing, because the question is asked inside
        // acSluitenExecute.
        f.fx.dialogs.answerYes(); // keep the note
        frm.acSluitenExecute();
    }
    // The next editor starts with the price printed, and unchecking it leaves it out.
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
    frm.show();
    QAction *prijs = actie(frm, "Prijsafdrukken1");
    // The note is opened by number with default AanvoerbriefOpties, so the checked state is not
    // handed over by the test.
    EXPECT_TRUE(prijs->isChecked());
    prijs->trigger();
    f.uitvoer.voorbeeld.clear();
    actie(frm, "acVoorbeeld")->trigger();
    ASSERT_EQ(f.uitvoer.voorbeeld.size(), 1);
    EXPECT_TRUE(f.uitvoer.voorbeeld.front().tekst(QStringLiteral("pplbPrijs_A")).isEmpty());
}

TEST(FrmAfdrukOpties, NogmaalsPrintenPrintsAgain)
{
    OptiesFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    lot(frm, QStringLiteral("TULP1"));
    frm.brief().ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
    f.eab.cdsEAB->post();
    for (int keer = 1; keer <= 2; ++keer) {
        // Both rounds print to the same path. Without this the size check of the second round
        // would pass on the PDF of the first.
        QFile::remove(f.uitvoer.bestand);
        f.fx.dialogs.clear();
        // The lot without photos, then: printed wrong, no new code.
        f.fx.dialogs.answerYes().answerNo().answerNo();
        actie(frm, "Nogmaalsprinten1")->trigger();
        // The counter runs on over the rounds, so it must equal keer: 1 after the first print and
        // 2 after the second, one dialog per print.
        EXPECT_EQ(f.uitvoer.printdialogen, keer) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_GT(QFileInfo(f.uitvoer.bestand).size(), 0) << keer;
        EXPECT_TRUE(f.fx.dialogs.texts().contains(QStringLiteral("Is de brief correct afgedrukt ? ")));
    }
    // Nothing was made: the counter still stands on AB1000, the sheet both
    // prints went on.
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("AB1000"));
    // The distinct codes are joined into one text, so a second sheet would show up as a longer
    // list than the single AB1000.
    EXPECT_EQ(f.tekst(QStringLiteral("select list(distinct BARCODE) from BRIEVEN")), QStringLiteral("AB1000"));
}

TEST(FrmAfdrukOpties, BarcodeHerbepalenAndTheArrowsGiveTheLotsTheirCodesAgain)
{
    OptiesFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    lot(frm, QStringLiteral("TULP1"));
    lot(frm, QStringLiteral("TULP2"));
    platform::Dataset *p = f.eab.cdsPartijen;
    // View rows count from zero, so this is the second lot. With NIEUWEBRIEF on "J" it starts a
    // letter of its own, which gives AB1001A where it would otherwise be AB1000B.
    p->gotoViewRow(1);
    p->edit();
    p->fieldByName(QStringLiteral("NIEUWEBRIEF")).setAsString(QStringLiteral("J"));
    p->post();
    frm.brief().BarcodesBepalen(false);
    ASSERT_EQ(f.codes(), (QStringList{"AB1000A", "AB1001A"}));

    // The menu option puts both lots back on one letter, although the second lot had been marked
    // to start a new one.
    actie(frm, "BarcodeHerbepalen1")->trigger();
    EXPECT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B"}));

    auto *code = frm.findChild<QLineEdit *>(QStringLiteral("edActuelecode"));
    // The arrow moves the stored counter one up, from AB1000 to AB1001, and the lots follow at
    // once. Their own letters A and B stay.
    actie(frm, "udActueleCodeOp")->trigger();
    EXPECT_EQ(code->text(), QStringLiteral("AB1001"));
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("AB1001"));
    EXPECT_EQ(f.codes(), (QStringList{"AB1001A", "AB1001B"}));

    // Typed and left: the typed code holds.
    ASSERT_FALSE(code->isReadOnly());
    // insert() replaces the selected text but does not emit editingFinished, which normally comes
    // with Enter or loss of focus. It is emitted by hand, as the new code is taken over at that
    // signal.
    code->setFocus();
    code->selectAll();
    code->insert(QStringLiteral("CD2000"));
    emit code->editingFinished();
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("CD2000"));
    EXPECT_EQ(f.codes(), (QStringList{"CD2000A", "CD2000B"}));
}

TEST(FrmAfdrukOpties, A4PrintenSwitchesTheAuctionToA4)
{
    OptiesFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    QAction *a4 = actie(frm, "A4printen1");
    QAction *stapel = actie(frm, "Nieuwestapelbriefnummerinvoer1");
    // trigger() toggles, so the starting state must be certain. If A4 were already on, the first
    // trigger would switch it off and the expectations below would be reversed.
    ASSERT_FALSE(a4->isChecked());
    EXPECT_TRUE(stapel->isVisible());
    a4->trigger();
    // This option is in the database right after the trigger, unlike SchoneLei, which is written
    // when the editor closes.
    EXPECT_EQ(f.tekst(QStringLiteral("select FH_A4 from ALGINST")), QStringLiteral("J"));
    EXPECT_TRUE(a4->isChecked());
    EXPECT_TRUE(frm.brief().A4());
    // On A4 the option for a new stack number disappears and the letter code can no longer be
    // typed.
    EXPECT_FALSE(stapel->isVisible());
    EXPECT_TRUE(frm.findChild<QLineEdit *>(QStringLiteral("edActuelecode"))->isReadOnly());
    a4->trigger();
    EXPECT_EQ(f.tekst(QStringLiteral("select FH_A4 from ALGINST")), QStringLiteral("N"));
    EXPECT_FALSE(a4->isChecked());
}

TEST(FrmAfdrukOpties, SchoneLeiIsStoredInTheSettingsWhenTheEditorCloses)
{
    OptiesFixture f;
    f.sql(QStringLiteral("update ALGINST set SCHONELEI = 'N'"));
    // The row was changed by SQL outside the dataset, so the dataset is refreshed before an editor
    // is built on it.
    f.fx.dm.DatasetVerversen(f.fx.dm.cdsAlginst);
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        QAction *schoneLei = actie(frm, "SchoneLei1");
        ASSERT_FALSE(schoneLei->isChecked());
        schoneLei->trigger();
        EXPECT_EQ(f.tekst(QStringLiteral("select SCHONELEI from ALGINST")), QStringLiteral("N")) << "kept only at closing";
        f.fx.dialogs.answerNo(); // the empty note is not kept
        // Closes by cancelling: the note is dropped, but the setting is still stored. The check
        // for "J" stands after the block, when the editor is gone.
        frm.acAnnulerenExecute();
    }
    EXPECT_EQ(f.tekst(QStringLiteral("select SCHONELEI from ALGINST")), QStringLiteral("J"));
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    // This editor is never shown, so the option must already be checked once the constructor is
    // done.
    EXPECT_TRUE(actie(frm, "SchoneLei1")->isChecked());
}
