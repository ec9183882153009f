// The delivery-note letters of the four auctions, printed from a real
// database: the letter loop, what each letter shows (by element name), the
// copies, and the PDF files with barcodes and QR codes that read back.
#include "core/database/dm.h"
#include "deliverynotes/printing/aanvoerbriefafdrukken.h"
#include "deliverynotes/printing/print_floraholland.h"
#include "deliverynotes/printing/print_vba.h"
#include "deliverynotes/printing/print_vbafamilie.h"
#include "deliverynotes/printing/uqr.h"
#include "platform/actions/actiebewaking.h"
#include "tests/deliverynotes/printing/brieffixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// A run to the preview (no window in tests): the pages stay with the form.
std::unique_ptr<TfrmPrint_Basis> voorbeeld(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, BriefAfdrukOpties opties = {})
{
    // The options come in by value, so forcing the preview flag here leaves the caller's copy
    // alone. The form has to be kept for as long as its pages are read, since callers take
    // references into them.
    opties.voorbeeld = true;
    return DrukAanvoerbrievenAf(platform::dialogs(), dm, vbn, eab, opties, {});
}

// Sends the print to PDF files in the folder of `map`. QTemporaryDir removes that folder when it
// is destroyed, so the files have to be read while the fixture still lives.
BriefBestemming pdfNaar(const QTemporaryDir &map)
{
    return {true, {}, map.path()};
}

} // namespace

// The codes on the paper, read back from the PDF by a barcode reader: a suite
// of its own, so that CTest runs these slow reads beside the other letters.
TEST(BrievenCodes, EachAuctionPrintsItsLetterAsAPdfWhoseCodesReadBack)
{
    struct Geval {
        const char *naam;
        int veilingnummer;
        const char *layout;
        // A nullptr here skips the 1D read for that auction; its QR code is still checked.
        const char *symbologie; // the 1D code on the A4 letter
        QByteArray code;        // what it reads
    };
    // Each row is printed from the same note: grower 1234, letter code 4711. FloraHolland's
    // barcode reads as the bare code. Plantion's reads as the grower in five digits and the code
    // in six, 01234 + 004711 = 01234004711. Aalsmeer's is an EAN-13 worked out from the same two
    // values.
    const QList<Geval> gevallen{
        {"FloraHolland Naaldwijk", 2, "QXP_FHA4QR.rtm", "code39", "4711"},
        {"Aalsmeer", 1, "QXP_VBAA4QR.rtm", "ean13", VBABriefEAN(1234, QStringLiteral("4711")).toLatin1()},
        {"Plantion", 6, "QXP_PlantionQR.rtm", "code39", "01234004711"},
        {"Ai2", 25, "QXP_Ai2.rtm", nullptr, {}},
    };
    for (const Geval &g : gevallen) {
        // A fresh fixture for each row gives an empty database and folder, so the note, letter and
        // lot numbers can be the same each time and no PDF of an earlier row is found.
        BriefFixture f;
        f.eenvoudigeNota(g.veilingnummer);
        f.eab.OpenEAB(1);
        BriefAfdrukOpties opties;
        opties.a4 = true;
        opties.naw = true;
        const auto form = DrukAanvoerbrievenAf(f.fx.dialogs, f.fx.dm, f.vbn, f.eab, opties, pdfNaar(f.map));

        EXPECT_TRUE(form->GebruikteLayout().endsWith(QLatin1String(g.layout))) << g.naam << ": " << form->GebruikteLayout().toStdString();
        const QString pdf = f.map.filePath(QStringLiteral("QXAanvoerbrief_4711_1.pdf"));
        // Stops the test when the list differs, because the reads below need exactly this file.
        ASSERT_EQ(form->PDFBestanden(), QStringList{pdf}) << g.naam;
        // `value(0)` gives an empty array when no QR code was found, so a missing code fails as a
        // difference instead of reading outside the list. The expected text comes from MaakQRTekst
        // itself, so this proves the way to paper and back; the payload's contents are pinned in
        // QRPayloadOfAStoredNote.
        EXPECT_EQ(f.leesSymbolen(pdf, "qrcode").value(0), MaakQRTekst(f.fx.dialogs, f.eab, 1, 20, 1).toLatin1()) << g.naam;
        if (g.symbologie) {
            const QList<QByteArray> codes = f.leesSymbolen(pdf, g.symbologie);
            // Without this check the loop below would pass on a page with no barcode at all.
            ASSERT_FALSE(codes.isEmpty()) << g.naam;
            for (const QByteArray &code : codes)
                EXPECT_EQ(code, g.code) << g.naam;
        }
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << g.naam << ": " << f.fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    }
}

// A FloraHolland letter code as the counter gives it (letters and digits)
// reads back from the A4 PDF in every Code 39 barcode and in the QR code.
TEST(BrievenCodes, AFloraHollandLetterCodeWithLettersReadsBackFromTheA4Pdf)
{
    // One code with its letters in front and one with its letter at the end; the other letters in
    // this suite carry digits only.
    for (const QString &code : {QStringLiteral("AB1000"), QStringLiteral("10001B")}) {
        BriefFixture f;
        f.klokNota(1, 2);
        // klokNota stores 4711 as the note's first barcode, so it is brought in line with the code
        // given to the letter and the lot.
        f.sql(QStringLiteral("update EAB set EERSTE_BARCODE = '%1' where NUMMER = 1").arg(code));
        f.kar(10, 1, 1);
        f.brief(20, 1, 10, code);
        f.partij(30, 1, 1, code);
        f.eab.karren().KoppelPartijBrief(30, 20);
        f.eab.OpenEAB(1);
        BriefAfdrukOpties opties;
        opties.a4 = true;
        const auto form = DrukAanvoerbrievenAf(f.fx.dialogs, f.fx.dm, f.vbn, f.eab, opties, pdfNaar(f.map));
        // `front()` on an empty list is undefined, so the count has to hold before the path is
        // taken.
        ASSERT_EQ(form->PDFBestanden().size(), 1) << code.toStdString();
        const QString pdf = form->PDFBestanden().front();
        const QList<QByteArray> codes = f.leesSymbolen(pdf, "code39");
        ASSERT_FALSE(codes.isEmpty()) << code.toStdString();
        for (const QByteArray &gelezen : codes)
            EXPECT_EQ(gelezen, code.toLatin1());
        EXPECT_EQ(f.leesSymbolen(pdf, "qrcode").value(0), MaakQRTekst(f.fx.dialogs, f.eab, 1, 20, 1).toLatin1()) << code.toStdString();
    }
}

TEST(Brieven, QRPayloadOfAStoredNote)
{
    BriefFixture f;
    f.eenvoudigeNota(2);
    f.eab.OpenEAB(1);
    // Puts the trolley cursor on trolley 10, the only one of this note.
    f.eab.cdsKarren->first();
    // `replace` changes the payload itself, which is why it is not const. The separator becomes a
    // visible bar so that the expected text can be read field by field.
    QString payload = MaakQRTekst(f.fx.dialogs, f.eab, 1, 20, 1);
    // A field is a numeric prefix with the stored value behind it. 12260309 holds 260309, the
    // auction date 9 March 2026; 925566 holds container code 566; 3711 holds the 11 containers of
    // the lot (10 + sequence number 1); 93S20060 joins S20 and its value 060. A change to the
    // fixture's lot or note changes this text too.
    EXPECT_EQ(payload.replace(QR_GS, QLatin1Char('|')),
              QStringLiteral("2538713783855386001|901002|902001|9104711|903102|9191234|4108713783479070|9111|9124711|916A12|"
                             "12260309|9221|9236|10A|2401234|925566|3050|3711|251S1|917NL-123|93K01002P01010|93S20060"));
}

TEST(Brieven, QRPayloadStopsOnAWrongNoteLetterOrSite)
{
    struct Geval {
        int eab;
        int brief;
        int veilingnummer;
        const char *melding;
    };
    // Note 1 with letter 20 is open in each row, and each row breaks one condition: another note
    // than the open one, a letter the note does not have, and an auction number, 4, for which no
    // QR code is made.
    const QList<Geval> gevallen{
        {2, 20, 2, "EAB staat niet goed"},
        {1, 99, 2, "Brief niet gevonden 1"},
        {1, 20, 4, "Vestiging niet geschikt voor QR-code!Bleiswijk"},
    };
    for (const Geval &g : gevallen) {
        BriefFixture f;
        f.eenvoudigeNota(g.veilingnummer);
        f.eab.OpenEAB(1);
        // voerBewaaktUit returns false when the action inside it was stopped, so a payload
        // returned as usual would fail here.
        EXPECT_FALSE(platform::voerBewaaktUit([&] { MaakQRTekst(f.fx.dialogs, f.eab, g.eab, g.brief, 1); })) << g.melding;
        EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QString::fromLatin1(g.melding)});
        // The line above proves there was one dialog; this one proves it was shown as a message,
        // where the stops in the print itself are shown as errors.
        EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message), QStringList{QString::fromLatin1(g.melding)});
    }
}

TEST(Brieven, FloraHollandLetterShowsTheNoteInItsElements)
{
    BriefFixture f;
    f.eenvoudigeNota(2);
    f.sql(QStringLiteral("update EAB set ZELFKEUR = 'J' where NUMMER = 1"));
    f.eab.OpenEAB(1);

    BriefAfdrukOpties opties;
    // The free text comes out in the element lbEindvestiging, as the list below shows.
    opties.vrijeTekst = QStringLiteral("Veld 7");
    const auto form = voorbeeld(f.fx.dm, f.vbn, f.eab, opties);
    ASSERT_EQ(form->Paginas().size(), 1);
    const platform::Report &r = form->Paginas().front();
    EXPECT_TRUE(form->GebruikteLayout().endsWith(QLatin1String("QXP_FH.rtm")));
    // Several values are not the lot's stored ones. The lot holds 11 containers, but its row shows
    // 12, the count of the trolley and the note, and 12 x 50 gives the 600 pieces. Quality code
    // 002 prints as 2 and position 010 as 10, while 060 keeps its zero. Row B is blank because
    // there is one lot, and the letter's position because it is alone on its trolley.
    const QList<std::pair<const char *, const char *>> verwacht{
        {"lbBarkode", "4711"},        {"lbVeilDatum", "090326"},  {"lbStapelwagennr", "33"}, {"lbLosLegbord", "6"},
        {"lbZelfkeur", "Z"},          {"lbEindvestiging", "Veld 7"}, {"lbopstelblok", "A12"}, {"lbAanvoerwijze", ""},
        {"pplbTotaalTotaal", "12"},   {"lbKopie", "VOORBEELD"},   {"lb_A_Volgnr", "1"},      {"lb_A_Aantalfusten", "12"},
        {"lbTotaalAantal_A", "600"},  {"lb_A_Produktomschrijving", "Rosa Avalanche"},        {"lb_A_sk1", "060"},
        {"lb_A_Kwaliteitskode1", "2"}, {"lb_A_PK1", "10"},        {"lb_B_Volgnr", ""},       {"lbBriefVolgnr", ""},
    };
    for (const auto &[naam, tekst] : verwacht)
        EXPECT_EQ(r.tekst(QString::fromLatin1(naam)), QString::fromLatin1(tekst)) << naam;
    // The option a4 is off, so the code stands in lbBarkode and the barcode of the A4 letter stays
    // hidden.
    EXPECT_FALSE(r.zichtbaar(QStringLiteral("lbBarCodeA4_boven")));
    EXPECT_TRUE(r.zichtbaar(QStringLiteral("lbBarkode")));
    EXPECT_TRUE(r.element(QStringLiteral("lbNaam")).vet);
}

TEST(Brieven, LettersOnOneTrolleyCountTheirPosition)
{
    BriefFixture f;
    f.klokNota(1, 2, QStringLiteral("GP"), QStringLiteral("'N'"));
    // The fixture's note has one letter per trolley; this one has two.
    f.sql(QStringLiteral("update EAB set BRIEVEN_OP_KAR = 2 where NUMMER = 1"));
    f.kar(10, 1, 1, QStringLiteral("D"));
    f.brief(20, 1, 10, QStringLiteral("100"), 10);
    f.brief(21, 1, 10, QStringLiteral("101"), 11);
    // Lots 1 to 5 fill the slots A to E of the first letter. They are not coupled to a letter: the
    // code stored on the lot is enough to place them.
    for (int i = 1; i <= 5; ++i)
        f.partij(30 + i, 1, i, QStringLiteral("100"));
    // Number 6 is skipped on purpose of the check below: slot A of the second letter has to show
    // the stored 7, not a recount.
    f.partij(40, 1, 7, QStringLiteral("101"));
    f.eab.OpenEAB(1);

    const auto form = voorbeeld(f.fx.dm, f.vbn, f.eab);
    ASSERT_EQ(form->Paginas().size(), 2);
    const platform::Report &eerste = form->Paginas()[0];
    const platform::Report &tweede = form->Paginas()[1];
    EXPECT_EQ(eerste.tekst(QStringLiteral("lbBriefVolgnr")), QStringLiteral("1"));
    EXPECT_EQ(tweede.tekst(QStringLiteral("lbBriefVolgnr")), QStringLiteral("2"));
    EXPECT_EQ(eerste.tekst(QStringLiteral("lb_E_Volgnr")), QStringLiteral("5"));
    EXPECT_EQ(tweede.tekst(QStringLiteral("lb_A_Volgnr")), QStringLiteral("7"));
    // The sale units are totalled on the trolley's last letter only.
    EXPECT_EQ(eerste.tekst(QStringLiteral("pplbTotaalTotaal")), QString());
    EXPECT_FALSE(tweede.tekst(QStringLiteral("pplbTotaalTotaal")).isEmpty());
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
}

// A lot beyond the letter's slots would be in the message but not on the
// paper: the print stops with the message, and nothing is printed.
TEST(Brieven, MoreLotsThanALetterHoldsStopThePrint)
{
    BriefFixture f;
    f.klokNota(1, 2, QStringLiteral("GP"), QStringLiteral("'N'"));
    f.kar(10, 1, 1, QStringLiteral("D"));
    f.brief(20, 1, 10, QStringLiteral("100"), 10);
    // One lot more than the five slots A to E, on an otherwise ordinary trolley. The test above
    // prints five lots on one letter without a message.
    for (int i = 1; i <= 6; ++i)
        f.partij(30 + i, 1, i, QStringLiteral("100"));
    f.eab.OpenEAB(1);
    EXPECT_FALSE(platform::voerBewaaktUit([&] { voorbeeld(f.fx.dm, f.vbn, f.eab); }));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Regel op Brief > 5 !? ")});
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error), QStringList{QStringLiteral("Regel op Brief > 5 !? ")});
}

// A letter without its trolley or whose QR code cannot be made stops the
// print before anything is written, also the letters before it.
TEST(Brieven, ALetterWithoutTrolleyOrQRCodeStopsThePrintBeforeAnyPaper)
{
    const QString geenKar = QStringLiteral("Kar van brief niet gevonden in Karren-tabel. Controleer de brieven.");
    // The messages are compared letter for letter, and the capitals in "KArren" differ between
    // FloraHolland and the other two auctions, so each row carries its own text.
    const struct {
        const char *naam;
        int veilingnummer;
        bool zonderKar;
        const char *paspoort; // of the second lot, in the QR payload
        QString melding;
    } gevallen[] = {
        {"FloraHolland zonder kar", 2, true, "NL-123", geenKar},
        {"Aalsmeer zonder kar", 1, true, "NL-123", QStringLiteral("Kar van brief niet gevonden in KArren-tabel. Controleer de brieven.")},
        {"Plantion zonder kar", 6, true, "NL-123", QStringLiteral("Kar van brief niet gevonden in KArren-tabel. Controleer de brieven.")},
        {"QR buiten Latin-1", 2, false, "NL-\u20ac23",
         QStringLiteral("QR-code kan niet gemaakt worden: het teken \"\u20ac\" past niet in de QR-code. Pas de gegevens aan.")},
        // An emoji is named whole, not as half of it ("?").
        {"QR met emoji", 2, false, "NL-\U0001F337",
         QStringLiteral("QR-code kan niet gemaakt worden: het teken \"\U0001F337\" past niet in de QR-code. Pas de gegevens aan.")},
    };
    for (const auto &g : gevallen) {
        BriefFixture f;
        // Letter 20 of this note can be printed. The letter that stops the print is the second,
        // 21, so a print that wrote letter by letter would leave a PDF of the first behind.
        f.eenvoudigeNota(g.veilingnummer);
        // The plain insert leaves out the coupling to a trolley that `brief` makes, which is what
        // leaves letter 21 without one.
        if (g.zonderKar)
            f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, BRIEFSOORT) values (21, 1, '4712', 1)"));
        else
            f.brief(21, 1, 10, QStringLiteral("4712"), core::BRIEFSOORT_DEELKAR_VOLGBRIEF);
        f.partij(31, 1, 2, QStringLiteral("4712"));
        f.sql(QStringLiteral("update EAB_PARTIJEN set PLANTENPASPOORT = '%1' where NUMMER = 31").arg(QString::fromUtf8(g.paspoort)));
        // Coupling lot 31 to letter 21 brings its plant passport into that letter's QR payload,
        // where the euro sign or the emoji stops it.
        f.eab.karren().KoppelPartijBrief(31, 21);
        f.eab.OpenEAB(1);
        BriefAfdrukOpties opties;
        opties.a4 = true;
        EXPECT_FALSE(platform::voerBewaaktUit([&] { DrukAanvoerbrievenAf(f.fx.dialogs, f.fx.dm, f.vbn, f.eab, opties, pdfNaar(f.map)); }))
            << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts(), QStringList{g.melding}) << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error), QStringList{g.melding}) << g.naam;
        EXPECT_TRUE(QDir(f.map.path()).entryList({QStringLiteral("*.pdf")}).isEmpty()) << g.naam;
    }
}

// Two letters with one barcode on one trolley each get their own file.
TEST(Brieven, LettersWithOneBarcodeOnOneTrolleyWriteTwoFiles)
{
    BriefFixture f;
    f.eenvoudigeNota(2);
    f.brief(21, 1, 10, QStringLiteral("4711"), core::BRIEFSOORT_DEELKAR_VOLGBRIEF);
    f.eab.OpenEAB(1);
    const auto form = DrukAanvoerbrievenAf(f.fx.dialogs, f.fx.dm, f.vbn, f.eab, {}, pdfNaar(f.map));
    // The name is built from the barcode, so both letters would get the same one; the second gets
    // _2 behind it and does not overwrite the first.
    const QStringList verwacht{f.map.filePath(QStringLiteral("QXAanvoerbrief_4711_1.pdf")),
                               f.map.filePath(QStringLiteral("QXAanvoerbrief_4711_1_2.pdf"))};
    EXPECT_EQ(form->PDFBestanden(), verwacht);
    // The form's list only says which names were used; this checks that both files are on disk.
    for (const QString &pdf : verwacht)
        EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
}

TEST(Brieven, CopiesCarryTheirAuctionsMarks)
{
    struct Geval {
        int veilingnummer;
        bool a4;
        QStringList markeringen; // of the letter and its two copies
        const char *element;
    };
    // The first text is the original's and stays empty. Plantion words its two copies differently,
    // Aalsmeer and FloraHolland repeat one text, and FloraHolland without A4 marks none.
    const QList<Geval> gevallen{
        {6, true, {QString(), QStringLiteral("KOPIE (bestemd voor Plantion)"), QStringLiteral("KOPIE (bestemd voor aanvoerder)")},
         "lbKopieVoorKoper"},
        {1, true, {QString(), QStringLiteral("KOPIE voor KOPER"), QStringLiteral("KOPIE voor KOPER")}, "lbKopieVoorKoper"},
        {2, true, {QString(), QStringLiteral("KOPIE"), QStringLiteral("KOPIE")}, "lbKopie"},
        {2, false, {QString(), QString(), QString()}, "lbKopie"},
    };
    for (const Geval &g : gevallen) {
        BriefFixture f;
        f.eenvoudigeNota(g.veilingnummer);
        f.eab.OpenEAB(1);
        BriefAfdrukOpties opties;
        opties.a4 = g.a4;
        opties.kopieen = 2;
        const auto form = DrukAanvoerbrievenAf(f.fx.dialogs, f.fx.dm, f.vbn, f.eab, opties, pdfNaar(f.map));
        // One letter with two copies makes three pages, the original first.
        ASSERT_EQ(form->Paginas().size(), 3) << g.veilingnummer;
        QStringList markeringen;
        // A hidden element counts as no mark, whatever text it still holds.
        for (const platform::Report &p : form->Paginas())
            markeringen << (p.zichtbaar(QString::fromLatin1(g.element)) ? p.tekst(QString::fromLatin1(g.element)) : QString());
        EXPECT_EQ(markeringen, g.markeringen) << g.veilingnummer << (g.a4 ? " A4" : "");
    }
}

TEST(Brieven, VirtualLettersAreNotPrintedOutsideFloraHolland)
{
    BriefFixture f;
    f.klokNota(1, 1);
    f.kar(10, 1, 1);
    f.kar(11, 1, 2);
    f.brief(20, 1, 10, QStringLiteral("42"));
    // The virtual letter has a trolley of its own, so the single page expected below can only be
    // missing this letter because of its kind.
    f.brief(21, 1, 11, QStringLiteral("43"), core::BRIEFSOORT_VIRTUEEL);
    f.partij(30, 1, 1, QStringLiteral("42"));
    f.partij(31, 1, 2, QStringLiteral("42"));
    f.eab.OpenEAB(1);
    EXPECT_EQ(voorbeeld(f.fx.dm, f.vbn, f.eab)->Paginas().size(), 1);
}

TEST(Brieven, TooLargeVerticalMarginIsCappedOnceAndStored)
{
    BriefFixture f;
    f.eenvoudigeNota(2);
    // The second letter shows that the warning comes once for the whole print and not once for
    // each letter.
    f.brief(21, 1, 10, QStringLiteral("4712"));
    // 9 lies above the limit of 7 and is brought back to it; the horizontal 2 is within range and
    // stays.
    f.alginst(QStringLiteral("YOFFSET"), 9);
    f.alginst(QStringLiteral("XOFFSET"), 2);
    f.eab.OpenEAB(1);
    const auto form = voorbeeld(f.fx.dm, f.vbn, f.eab);
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Print-marges vallen buiten het bereik. De verticale marge is gecorrigeerd naar +7.")});
    EXPECT_EQ(f.getal(QStringLiteral("select YOFFSET from ALGINST")), 7);
    // The letter body moves by the corrected margin on every letter.
    const platform::Report leeg(platform::ReportLayout::Laad(IngebouwdeLayoutMap() + QStringLiteral("QXP_FH.rtm"),
                                                             IngebouwdeLayoutMap()));
    ASSERT_EQ(form->Paginas().size(), 2);
    for (const platform::Report &p : form->Paginas())
        EXPECT_EQ(p.element(QStringLiteral("lbNaam")).mm.topLeft(), leeg.element(QStringLiteral("lbNaam")).mm.topLeft() + QPointF(2, 7));
}

TEST(Brieven, PricesPrintExactly)
{
    // The split price cuts off after the thousandths, while the text rounds: 1.2345 gives 234 but
    // 1,235. The text keeps at least two decimals, as in 1,50, and is empty for a zero price. 1.15
    // is stored as a double just below its value, so simply cutting it off would give 149 instead
    // of 150.
    const QList<std::tuple<double, const char *, const char *, const char *>> gevallen{
        {1.15, "1", "150", "1,15"}, {1.2345, "1", "234", "1,235"}, {0.05, "0", "050", "0,05"},
        {1.5, "1", "500", "1,50"},  {0.125, "0", "125", "0,125"},  {0.0, "0", "000", ""}, {1234.5678, "1234", "567", "1234,57"},
    };
    for (const auto &[prijs, euros, duizendsten, tekst] : gevallen) {
        EXPECT_EQ(SplitsPrijs(prijs).euros, QString::fromLatin1(euros)) << prijs;
        EXPECT_EQ(SplitsPrijs(prijs).duizendsten, QString::fromLatin1(duizendsten)) << prijs;
        EXPECT_EQ(PrijsTekst(prijs), QString::fromLatin1(tekst)) << prijs;
    }
}

TEST(Brieven, PlantionPrintsSevenOrMoreLotsInBlocksOfSixPerLetter)
{
    BriefFixture f;
    f.klokNota(1, 6);
    f.kar(10, 1, 1, QStringLiteral("D"));
    // Both letters carry code 100, as do all nine lots, so the code cannot tell which lot goes
    // where; the order of the letters and lots does.
    f.brief(20, 1, 10, QStringLiteral("100"), core::BRIEFSOORT_DEELKAR_EERSTE_BRIEF);
    f.brief(21, 1, 10, QStringLiteral("100"), core::BRIEFSOORT_DEELKAR_VOLGBRIEF);
    for (int i = 1; i <= 9; ++i)
        f.partij(30 + i, 1, i, QStringLiteral("100"));
    f.eab.OpenEAB(1);

    const auto form = voorbeeld(f.fx.dm, f.vbn, f.eab);
    ASSERT_EQ(form->Paginas().size(), 2);
    QStringList eerste, tweede;
    // The slot letter is filled into the element name, so A gives lb_A_Aantalfusten.
    for (QChar slot : QStringLiteral("ABCDEF")) {
        eerste << form->Paginas()[0].tekst(QStringLiteral("lb_%1_Aantalfusten").arg(slot));
        tweede << form->Paginas()[1].tekst(QStringLiteral("lb_%1_Aantalfusten").arg(slot));
    }
    // FUST_AANTAL is 10 + the lot's sequence number.
    EXPECT_EQ(eerste, (QStringList{"11", "12", "13", "14", "15", "16"}));
    // Lots 7 to 9 start again at slot A, and the slots left over are blank instead of repeating
    // the first letter.
    EXPECT_EQ(tweede, (QStringList{"17", "18", "19", "", "", ""}));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty());
}

TEST(Brieven, AalsmeerLargeLotMarksTheFirstTrolleyAndRefersTheOthersToIt)
{
    BriefFixture f;
    f.klokNota(1, 1, QStringLiteral("GP"), QStringLiteral("'J'"));
    // Makes trolleys 10 to 12 with letters 20 to 22 and codes 4711 to 4713. The first has trolley
    // kind G and letter kind 20, the others g and 21; the case of the letter matters.
    for (int k = 0; k < 3; ++k) {
        f.kar(10 + k, 1, k + 1, k == 0 ? QStringLiteral("G") : QStringLiteral("g"));
        f.brief(20 + k, 1, 10 + k, QString::number(4711 + k), k == 0 ? 20 : 21);
    }
    // The lot is stored once, under the first trolley's code; the other two trolleys have no lot
    // of their own.
    f.partij(30, 1, 1, QStringLiteral("4711"));
    f.eab.OpenEAB(1);

    const auto form = voorbeeld(f.fx.dm, f.vbn, f.eab);
    ASSERT_EQ(form->Paginas().size(), 3);
    QStringList monsterveilen, eersteBriefkode, partijSoort;
    for (const platform::Report &p : form->Paginas()) {
        monsterveilen << p.tekst(QStringLiteral("lbMonsterveilen"));
        eersteBriefkode << p.tekst(QStringLiteral("lbEersteBriefkode"));
        partijSoort << p.tekst(QStringLiteral("lbPartijSoort_EersteBrief"));
    }
    EXPECT_EQ(monsterveilen, (QStringList{"GP", "", ""}));
    // The second and third letters name 4711, the code of the first letter, and not their own 4712
    // and 4713.
    EXPECT_EQ(eersteBriefkode, (QStringList{"", "GP:4711", "GP:4711"}));
    EXPECT_EQ(partijSoort, (QStringList{"SNY,GP", "GP nr:4711", "GP nr:4711"}));
    // Cut flowers of a large lot: the follow-on trolleys' letters carry no lot rows.
    EXPECT_EQ(form->Paginas()[0].tekst(QStringLiteral("lb_A_Fustkode")), QStringLiteral("566"));
    EXPECT_EQ(form->Paginas()[1].tekst(QStringLiteral("lb_A_Fustkode")), QString());
}
