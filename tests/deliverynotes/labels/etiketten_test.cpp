// Labels: the texts taken from a product, the grower's name and address
// lines, a print of the built-in layout to PDF read back, and the window
// "Aanmaken Etiketten" from its menu item (offscreen).
#include "core/database/dmalg.h"
#include "deliverynotes/labels/etiketten.h"
#include "deliverynotes/forms/labels/fetiketten.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/modules.h"
#include "core/settings/datafolders.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/qtreportvensters.h"
#include "platform/reports/reportuitvoer.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/support/windows/testshell.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// Knows only S20; any other code gives a null string. That is how the third case below gets a
// feature without a name of its own: S99 keeps the default Gewicht.
QString omschrijving(const QString &code)
{
    return code == QLatin1String("S20") ? QStringLiteral("Lengte van bloem") : QString();
}

// Runs a command line tool and gives its standard output. waitForFinished is also false when the
// program cannot be started, so a missing tool fails here with its name. ASSERT cannot be used in
// a function that returns a value.
QString uitvoer(const QString &programma, const QStringList &argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    EXPECT_TRUE(p.waitForFinished(60000)) << programma.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Etiketten, TheTextsOfAProduct)
{
    EtiketTeksten vorige;
    vorige.partijnummer = QStringLiteral("P-17");
    const struct {
        const char *naam;
        EtiketProduct p;
        // A pair of empty braces in the table leaves three null strings, and QString compares null
        // and empty as equal, so they match values that come back empty.
        std::array<QString, 3> namen, waarden;
        QString inhoud;
    } gevallen[] = {
        {"cut flower without sort codes", {QStringLiteral("Tulp Strong Gold"), QString(), QString(), true}, {"Lengte", "Gewicht", ""}, {}, "0"},
        {"plant without sort codes", {QStringLiteral("Viola cornuta"), QStringLiteral("12"), QString(), false},
         {"Potmaat", "Hoogte /Diam.", "Aantal"}, {}, "12"},
        {"a known feature type names its position",
         {QStringLiteral("Roos Avalanche"), QStringLiteral("50"), QString(), true, {"S20", "S99", ""}, {"060", "3", ""}},
         {"Lengte van bloem", "Gewicht", ""}, {"060", "3", ""}, "50"},
        {"a code not in use takes neither name nor value",
         {QStringLiteral("Viola"), QStringLiteral("8"), QString(), false, {"[ge", "", ""}, {"9", "", ""}}, {"Potmaat", "Hoogte /Diam.", "Aantal"},
         {}, "8"},
    };
    for (const auto &g : gevallen) {
        // The description lookup is passed in as a function. A known code replaces the default
        // name at its position (S20 gives Lengte van bloem); an unknown one leaves the name but
        // still fills the value (S99 gives Gewicht with 3). Without contents the label shows 0.
        const EtiketTeksten t = EtiketTekstenVanProduct(g.p, omschrijving, vorige);
        EXPECT_EQ(t.soortnaam, g.p.naam) << g.naam;
        EXPECT_EQ(t.inhoud, g.inhoud) << g.naam;
        EXPECT_EQ(t.naam, g.namen) << g.naam;
        EXPECT_EQ(t.waarde, g.waarden) << g.naam;
        EXPECT_EQ(t.partijnummer, QStringLiteral("P-17")) << g.naam << ": what the user typed stays";
    }
}

TEST(Etiketten, TheNameAndAddressLines)
{
    const EtiketNAW naw{QStringLiteral("4711"), QStringLiteral("Kwekerij De Bloesem"), QStringLiteral("Zuidweg 12"), QStringLiteral("2671 MN"),
                        QStringLiteral("Naaldwijk"), QStringLiteral("0174-123456"), QStringLiteral("06-12345678")};
    EXPECT_EQ(EtiketNaamregel(naw), QStringLiteral("4711 Kwekerij De Bloesem"));
    EXPECT_EQ(EtiketAdresregel(naw), QStringLiteral("Zuidweg 12   2671 MN Naaldwijk  tel:0174-123456 ; 06-12345678"));
}

TEST(Etiketten, APrintToPdfCarriesTheLabelTextsOnEveryPage)
{
    QTemporaryDir map;
    // An empty program folder holds no layout of the user's own, so the built-in ones are printed.
    // The slash is added because file names are appended to this path directly, and QTemporaryDir
    // gives it without one.
    core::ProgrammaMap = map.path() + QLatin1Char('/');
    EtiketTeksten t;
    t.soortnaam = QStringLiteral("Tulp Strong Gold");
    t.inhoud = QStringLiteral("50");
    t.partijnummer = QStringLiteral("P-17");
    t.naam = {QStringLiteral("Lengte"), QStringLiteral("Gewicht"), QString()};
    t.waarde = {QStringLiteral("060"), QStringLiteral("35"), QString()};
    t.kweker = QStringLiteral("4711 Kwekerij De Bloesem");
    t.adres = QStringLiteral("Zuidweg 12   2671 MN Naaldwijk");
    for (const QString &layout : EtiketLayouts()) {
        const QString pdf = map.filePath(layout + QStringLiteral(".pdf"));
        ASSERT_EQ(platform::SchrijfPDF(EtiketPaginas(EtiketLayout(layout), t, 3, true), pdf), QString()) << layout.toStdString();
        // The blanks are part of the columns in which pdfinfo prints its figures, so they have to
        // match exactly.
        EXPECT_TRUE(uitvoer(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("Pages:           3"))) << layout.toStdString();
        // Reading starts at page 3, the last one, so a text found here cannot come from the first
        // label. The closing dash sends the text to standard output instead of a file.
        const QString tekst = uitvoer(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), pdf, QStringLiteral("-")});
        // The three blanks before the postcode read as a gap between two words.
        for (const QString &verwacht : {t.soortnaam, t.partijnummer, QStringLiteral("060"), t.kweker, QStringLiteral("Zuidweg 12"),
                                        QStringLiteral("2671 MN Naaldwijk")})
            EXPECT_TRUE(tekst.contains(verwacht)) << layout.toStdString() << ": " << verwacht.toStdString() << " in " << tekst.toStdString();
    }
}

TEST(Etiketten, AUserLayoutInTheProgramFolderIsUsedAndResetRemovesIt)
{
    AanvoerbriefFixture f;
    QTemporaryDir map;
    core::ProgrammaMap = map.path() + QLatin1Char('/');
    const QString eigen = EtiketLayoutBestand(QStringLiteral("Etiket2.rtm"));
    QFile uit(eigen);
    ASSERT_TRUE(uit.open(QIODevice::WriteOnly));
    // The page of 50 by 30 mm differs from the built-in 70 by 36, so the page size alone tells
    // which of the two layouts was read.
    uit.write(R"({"pagina": [50, 30], "elementen": [{"naam": "pplSoortnaam", "soort": "tekst", "x": 1, "y": 1, "b": 48, "h": 8}]})");
    uit.close();
    EXPECT_EQ(EtiketLayout(QStringLiteral("Etiket2.rtm")).paginaMm, QSizeF(50, 30));

    TFEtiketten frm(f.modules);
    auto *layout = frm.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // The first layout has no file of its own here, so a reset has nothing to remove and only says
    // that the standard is in use.
    layout->setCurrentIndex(0);
    frm.LayoutHerstellen();
    EXPECT_EQ(f.fx.dialogs.texts().value(0),
              QStringLiteral("U maakt al gebruik van de standaard lay-out. Klik eerst op afsluiten als de lay-out niet de standaard is"));
    // The second entry is Etiket2.rtm, for which the file above exists. The answer yes is set up
    // before the call because LayoutHerstellen asks for confirmation while it runs.
    layout->setCurrentIndex(1);
    f.fx.dialogs.clear();
    f.fx.dialogs.answerYes();
    frm.LayoutHerstellen();
    EXPECT_FALSE(QFile::exists(eigen));
    EXPECT_TRUE(f.fx.dialogs.texts().last().startsWith(QStringLiteral("De volgende keer dat u dit scherm opent wordt de standaard layout gebruikt")));
    // With the file gone the same call falls back to the built-in layout; the earlier 50 by 30 is
    // not remembered.
    EXPECT_EQ(EtiketLayout(QStringLiteral("Etiket2.rtm")).paginaMm, QSizeF(70, 36));
}

namespace {

// The print dialog as the grower answers it: print to a PDF file, or cancel.
class PrintDialoogNaarBestand : public platform::QtReportVensters {
public:
    explicit PrintDialoogNaarBestand(const QString &bestand)
        : QtReportVensters(platform::installedDialogs())
        , m_bestand(bestand)
    {
    }
    void Voorbeeld(const QList<platform::Report> &) override {}
    // Answers in place of the dialog: false ends the print, true lets it go on with the printer as
    // set up here, writing a PDF to m_bestand.
    bool PrintDialoog(QPrinter &printer) override
    {
        if (m_bestand.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_bestand);
        return true;
    }

private:
    QString m_bestand;
};

} // namespace

// "Afdrukken" without a label printer says so; what the print dialog then
// writes to a file is named with its full path, and a file that cannot be
// written stops the print with its reason, once.
TEST(Etiketten, PrintingWithoutALabelPrinterTellsTheGrower)
{
    AanvoerbriefFixture f;
    QTemporaryDir map;
    const QString geenPrinter = QStringLiteral("Er is geen etiketprinter ingesteld: kies een printer om af te drukken.");
    const QString pdf = map.filePath(QStringLiteral("etiketten.pdf"));
    QFile blok(map.filePath(QStringLiteral("blok")));
    ASSERT_TRUE(blok.open(QIODevice::WriteOnly)); // a file where a folder should be
    blok.close();
    // The path leads through a plain file, so it cannot be created whatever rights the test runs
    // with.
    const QString onmogelijk = blok.fileName() + QStringLiteral("/etiketten.pdf");
    const struct {
        QString bestand; // empty: the grower cancels the print dialog
        // The reason that follows a failed write is left open, hence only the beginning of the
        // last message is compared.
        QStringList meldingen; // the last one as it begins
    } gevallen[] = {
        {QString(), {geenPrinter}},
        {onmogelijk, {geenPrinter, QStringLiteral("Er is niets afgedrukt: %1 niet geschreven: ").arg(onmogelijk)}},
        {pdf, {geenPrinter, QStringLiteral("Afgedrukt naar het bestand:\r") + pdf}},
    };
    for (const auto &g : gevallen) {
        // The print windows are set globally and handed over by unique_ptr. They are replaced for
        // each case before the form is made and its button is pressed.
        platform::setReportVensters(std::make_unique<PrintDialoogNaarBestand>(g.bestand));
        f.fx.dialogs.clear();
        TFEtiketten frm(f.modules);
        frm.findChild<QPushButton *>(QStringLiteral("btnAfdrukken"))->click();
        const QStringList gezien = f.fx.dialogs.texts();
        ASSERT_EQ(gezien.size(), g.meldingen.size()) << gezien.join(u'|').toStdString();
        EXPECT_EQ(gezien.mid(0, gezien.size() - 1), g.meldingen.mid(0, g.meldingen.size() - 1));
        EXPECT_TRUE(gezien.last().startsWith(g.meldingen.last())) << gezien.last().toStdString();
        // The writing case has to stay last in the table: the cancelled and the impossible print
        // before it must both find and leave no file.
        EXPECT_EQ(QFile::exists(pdf), g.bestand == pdf);
    }
    platform::setReportVensters(nullptr);
}

TEST(Etiketten, TheMenuItemOpensTheFormWithTheGrowerAndAChosenProductFillsIt)
{
    AanvoerbriefFixture f;
    f.alginst(QStringLiteral("NAAM"), QStringLiteral("Kwekerij De Bloesem"));
    f.alginst(QStringLiteral("ADRES"), QStringLiteral("Zuidweg 12"));
    f.alginst(QStringLiteral("TELEFAX"), QStringLiteral("0174-654321"));
    // The grower number of the delivery-note page signs the labels.
    f.alginst(QStringLiteral("FH_01"), QStringLiteral("J"));
    f.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 4711, '03')"));
    core::TDMAlg alg{f.fx.dm};
    // Runs after the NAW row is in the table, so that 4711 can be found; the grower line on the
    // label begins with it.
    alg.VulEigenKwekernummers();
    testsupport::TestShell shell;
    installeer(shell, {f.fx.dm, alg, platform::installedDialogs(), f.vbn, f.fx.beeldbank, f.eab});
    EtiketTeksten teksten;
    // Takes the place of showing the window: the form is worked on inside this function and its
    // texts are copied out, so they can be checked after the menu action has returned. The cast to
    // a reference throws if another window is opened.
    shell.toonForm = [&](QDialog &venster) {
        auto &frm = dynamic_cast<TFEtiketten &>(venster);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Aanmaken Etiketten"));
        auto *product = frm.findChild<QComboBox *>(QStringLiteral("lucbProduct"));
        const int tulp = product->findText(QStringLiteral("TULP1  Tulp Strong Gold"));
        ASSERT_GE(tulp, 0);
        product->setCurrentIndex(tulp);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit product->activated(tulp);
        teksten = frm.Teksten();
    };
    ASSERT_TRUE(shell.acties.contains(QStringLiteral("etiketten.aanmaken")));
    shell.acties.value(QStringLiteral("etiketten.aanmaken"))();
    EXPECT_EQ(shell.getoond, QStringList{QStringLiteral("FEtiketten")});
    EXPECT_EQ(teksten.soortnaam, QStringLiteral("Tulp Strong Gold"));
    EXPECT_EQ(teksten.inhoud, QStringLiteral("50"));
    EXPECT_EQ(teksten.waarde[0], QStringLiteral("040"));
    EXPECT_EQ(teksten.kweker, QStringLiteral("4711 Kwekerij De Bloesem"));
    EXPECT_TRUE(teksten.adres.startsWith(QStringLiteral("Zuidweg 12   "))) << teksten.adres.toStdString();
    EXPECT_EQ(teksten.opmerking2, QStringLiteral("  fax : 0174-654321"));
}

