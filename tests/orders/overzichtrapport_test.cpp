// The printed and exported result overviews on results stored
// by the real reader: what the auction did not give (a sold count of -1, an
// average price of 0 without a day statement) is no number in the PDF, the
// spreadsheet or their totals; prices keep their third and fourth decimal;
// the workbook's sheet carries the overview's name; the column titles of
// the PDF each fit their own column, apart from their neighbours.
#include "orders/results/dmoverzichten.h"
#include "orders/results/overzichtkeuzes.h"
#include "orders/results/overzichtrapport.h"
#include "orders/results/overzichtselectie.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/reports/report.h"
#include "platform/system/unzip.h"
#include "tests/orders/opbrengstfixture.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace orders;

namespace {

OverzichtSelectie alles()
{
    OverzichtSelectie s;
    s.periode = Periode::Geen;
    return s;
}

RapportKolom kolomVan(const RapportTabel &tabel, const QString &veld)
{
    for (const RapportKolom &k : tabel.kolommen)
        if (k.veld == veld)
            return k;
    ADD_FAILURE() << "no column " << veld.toStdString();
    return {};
}

// The files of an .xlsx workbook by name.
struct Werkboek {
    explicit Werkboek(const QString &bestand)
    {
        platform::TZip zip;
        zip.setArchiveName(bestand);
        zip.ExtractFolder = map.path();
        zip.ExtractOptions = platform::TZip::MappenHerstellen;
        EXPECT_GT(zip.Extract(), 0);
    }
    QString lees(const char *naam) const
    {
        QFile f(map.filePath(QLatin1String(naam)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
        return QString::fromUtf8(f.readAll());
    }
    // The values of the cells of one column ("L") below the title rows, by row number.
    QMap<int, QString> kolom(const QString &letter) const
    {
        QMap<int, QString> uit;
        const QRegularExpression cel(QStringLiteral("<c r=\"%1(\\d+)\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(letter));
        for (const QRegularExpressionMatch &m : cel.globalMatch(lees("xl/worksheets/sheet1.xml")))
            if (!m.captured(2).contains(QStringLiteral("t=\"s\""))) // shared strings are the titles
                uit.insert(m.captured(1).toInt(), m.captured(3));
        return uit;
    }
    QTemporaryDir map;
};

} // namespace

TEST(OverzichtRapport, DecimalsAsTheFormatAllows)
{
    using platform::Decimal;
    EXPECT_EQ(DecimaalTekst(Decimal(4350, 4), 2, 4), QStringLiteral("0,435"));
    EXPECT_EQ(DecimaalTekst(Decimal(435, 3), 2, 4), QStringLiteral("0,435"));
    EXPECT_EQ(DecimaalTekst(Decimal(25, 2), 2, 4), QStringLiteral("0,25"));
    EXPECT_EQ(DecimaalTekst(Decimal(2, 0), 2, 4), QStringLiteral("2,00"));
    EXPECT_EQ(DecimaalTekst(Decimal(12345678, 4), 2, 4), QStringLiteral("1.234,5678"));
    EXPECT_EQ(DecimaalTekst(Decimal(123456, 5), 2, 4), QStringLiteral("1,2346"));
    EXPECT_EQ(DecimaalTekst(Decimal(-5, 1), 2, 4), QStringLiteral("-0,50"));
    EXPECT_EQ(DecimaalTekst(Decimal(-4, 5), 2, 4), QStringLiteral("0,00"));
    // An amount of two decimals rounds half away from zero, from the exact value.
    EXPECT_EQ(DecimaalTekst(Decimal(6525, 3), 2, 2), QStringLiteral("6,53"));
    EXPECT_EQ(DecimaalTekst(Decimal(-6525, 3), 2, 2), QStringLiteral("-6,53"));
}

TEST(OverzichtRapport, WhatTheAuctionDidNotGiveIsNoNumber)
{
    Opbrengsten o;
    o.leesDriePartijen();
    // No day statement read: every lot has a sold count of -1 and an average of 0.
    EXPECT_EQ(o.kolom(QStringLiteral("select distinct VEILING_VERKOCHT from PTYVWD")), QStringList{"-1"});
    // ABC123C gets its day's figures; DEF456D and GHI789E keep none.
    o.sql(QStringLiteral("update PTYVWD set VEILING_GEMPRIJS = 0.435, VEILING_VERKOCHT = 1200 where BARCODE = 'ABC123C'"));
    o.sql(QStringLiteral("update PTYVWD_LIN set PRIJS = 0.435 where KOPERNR = 9012"));

    TDM_Overzichten dm{o.fx.dm, o.vbn};
    platform::Dataset &lots = *dm.cdsPTYVWD;
    OpenOpdracht(lots, PartijSelectieSQL(alles()));
    const RapportTabel tabel = PartijRapportTabel();
    const auto cel = [&](const char *veld) { return CelTekst(lots, kolomVan(tabel, QString::fromLatin1(veld))); };

    ASSERT_TRUE(lots.locate(QStringLiteral("BARCODE"), QStringLiteral("GHI789E")));
    EXPECT_EQ(cel("VEILING_VERKOCHT"), QString());
    EXPECT_EQ(cel("VEILING_GEMPRIJS"), QString());
    EXPECT_EQ(cel("VERSCHIL"), QStringLiteral("-"));
    EXPECT_EQ(cel("TOTAALBEDRAG"), QStringLiteral("10,00"));
    // The grid says so in words, and shows no price of € 0,00.
    EXPECT_EQ(lots.fieldByName(QStringLiteral("VEILING_VERKOCHT")).displayText(), QStringLiteral("onbekend"));
    EXPECT_EQ(lots.fieldByName(QStringLiteral("VEILING_GEMPRIJS")).displayText(), QString());

    ASSERT_TRUE(lots.locate(QStringLiteral("BARCODE"), QStringLiteral("ABC123C")));
    EXPECT_EQ(cel("VEILING_VERKOCHT"), QStringLiteral("1.200"));
    // € 0,435 keeps its third decimal; the lot's own average 19.50 / 70 shows four.
    EXPECT_EQ(cel("VEILING_GEMPRIJS"), QStringLiteral("0,435"));
    EXPECT_EQ(lots.fieldByName(QStringLiteral("VEILING_GEMPRIJS")).displayText(), QStringLiteral("€ 0,435"));
    EXPECT_EQ(cel("GEM_STUKSPRIJS"), QStringLiteral("0,2786"));
    EXPECT_EQ(cel("VERSCHIL"), QStringLiteral("-0,1564"));

    // The totals: the sold count of the lots that have one; none at all is unknown, not 0.
    const PartijTotalen totaal = PartijTotalenLezen(o.fx.dm, alles());
    EXPECT_TRUE(totaal.verkochtBekend);
    EXPECT_EQ(totaal.verkocht, 1200);
    OverzichtSelectie zonder = alles();
    zonder.product = 114437;
    const PartijTotalen geen = PartijTotalenLezen(o.fx.dm, zonder);
    EXPECT_FALSE(geen.verkochtBekend);

    // The spreadsheet, with the totals line as the window gives it.
    RapportTabel metTotalen = tabel;
    metTotalen.totalen = QStringList(tabel.kolommen.size(), QString());
    metTotalen.totalen[12] = geen.verkochtBekend ? Bedrag(double(geen.verkocht)) : QString();
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("partijen.xlsx"));
    ASSERT_EQ(SchrijfSpreadsheet(metTotalen, lots, bestand), QString());
    const Werkboek boek(bestand);
    const QString werkboek = boek.lees("xl/workbook.xml");
    EXPECT_TRUE(werkboek.contains(QStringLiteral("name=\"Partijgegevens\""))) << werkboek.toStdString();
    EXPECT_FALSE(werkboek.contains(QStringLiteral("Sheet1")));
    const QString blad = boek.lees("xl/worksheets/sheet1.xml");
    EXPECT_FALSE(blad.contains(QStringLiteral("<v>-1</v>"))) << blad.toStdString();
    // Columns K (difference), L (auction average) and M (sold count): ABC123C's
    // figures only, and no total under the sold counts.
    EXPECT_EQ(boek.kolom(QStringLiteral("L")).values(), QStringList{"0.435"});
    EXPECT_EQ(boek.kolom(QStringLiteral("M")).values(), QStringList{"1200"});
    EXPECT_EQ(boek.kolom(QStringLiteral("K")).size(), 1);
    EXPECT_TRUE(boek.lees("xl/styles.xml").contains(QStringLiteral("formatCode=\"#,##0.00##\"")));

    // The PDF's lines: the same cells.
    const QList<platform::Report> paginas = RapportPaginas(metTotalen, lots, QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    ASSERT_EQ(paginas.size(), 1);
    QStringList verkocht;
    for (const platform::ReportElement &e : paginas.at(0).layout().elementen)
        if (e.naam.startsWith(QStringLiteral("lb_")) && e.naam.endsWith(QStringLiteral("_12")))
            verkocht << e.tekst;
    EXPECT_EQ(verkocht.size(), 4); // three lots and the totals line
    EXPECT_FALSE(verkocht.contains(QStringLiteral("-1")));
    EXPECT_EQ(verkocht.count(QString()), 3) << verkocht.join(u'|').toStdString();

    // The transactions: a price of € 0,435 and the difference from an unknown average.
    platform::Dataset &lin = *dm.cdsLIN_Overzicht;
    lin.open();
    const RapportTabel transacties = TransactieRapportTabel();
    ASSERT_TRUE(lin.locate(QStringLiteral("KOPERNR"), 9012));
    EXPECT_EQ(CelTekst(lin, kolomVan(transacties, QStringLiteral("PRIJS"))), QStringLiteral("0,435"));
    EXPECT_EQ(CelTekst(lin, kolomVan(transacties, QStringLiteral("VEILING_GEMPRIJS"))), QString());
    EXPECT_EQ(CelTekst(lin, kolomVan(transacties, QStringLiteral("VERSCHIL"))), QStringLiteral("-"));
    ASSERT_TRUE(lin.locate(QStringLiteral("KOPERNR"), 5678));
    EXPECT_EQ(CelTekst(lin, kolomVan(transacties, QStringLiteral("VEILING_GEMPRIJS"))), QStringLiteral("0,435"));
    EXPECT_EQ(CelTekst(lin, kolomVan(transacties, QStringLiteral("VERSCHIL"))), QStringLiteral("-0,135"));
}

// The spreadsheet's total of the amounts is the sum of the amounts in its
// cells, rounded as money: 31,6333 + 31,6333 + 31,6334 makes 94,90, kept as a
// sum the spreadsheet itself works out again.
TEST(OverzichtRapport, TheAmountsTotalIsTheSumOfItsCellsRoundedAsMoney)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.sql(QStringLiteral("update PTYVWD set TOTAALBEDRAG = iif(BARCODE = 'ABC123C', 31.6334, 31.6333)"));
    TDM_Overzichten dm{o.fx.dm, o.vbn};
    platform::Dataset &lots = *dm.cdsPTYVWD;
    OpenOpdracht(lots, PartijSelectieSQL(alles()));
    RapportTabel tabel = PartijRapportTabel();
    qsizetype kolom = -1;
    for (qsizetype k = 0; k < tabel.kolommen.size(); ++k)
        if (tabel.kolommen.at(k).veld == u"TOTAALBEDRAG")
            kolom = k;
    ASSERT_GE(kolom, 0);
    ASSERT_LT(kolom, 26);
    tabel.totalen = QStringList(tabel.kolommen.size(), QString());
    tabel.totalen[kolom] = QStringLiteral("€ ") + Bedrag(PartijTotalenLezen(o.fx.dm, alles()).bedrag);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("partijen.xlsx"));
    ASSERT_EQ(SchrijfSpreadsheet(tabel, lots, bestand), QString());
    const Werkboek boek(bestand);
    const QString letter(QChar(char16_t(u'A' + kolom)));
    const QMap<int, QString> cellen = boek.kolom(letter);
    double som = 0;
    for (const QString &waarde : cellen)
        som += waarde.toDouble();
    const QRegularExpression totaal(QStringLiteral("<c r=\"%1(\\d+)\"[^>]*><f>ROUND\\(SUM\\(%1(\\d+):%1(\\d+)\\),2\\)</f><v>([^<]*)</v>").arg(letter));
    const QRegularExpressionMatch m = totaal.match(boek.lees("xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(2).toInt(), cellen.firstKey());
    EXPECT_EQ(m.captured(3).toInt(), cellen.lastKey() - 2); // up to the last lot, above the totals title
    EXPECT_DOUBLE_EQ(m.captured(4).toDouble(), 94.9);
    EXPECT_DOUBLE_EQ(std::round(som * 100) / 100, 94.9);
}

TEST(OverzichtRapport, ADayStatementWithoutPriceIsUnknown)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("dagsta.edi")); // 114437 without a PRI segment
    TDM_Overzichten dm{o.fx.dm, o.vbn};
    platform::Dataset &dag = *dm.cdsDagstaat;
    OpenOpdracht(dag, DagstaatSQL(alles()));
    const RapportTabel tabel = DagstaatRapportTabel();
    ASSERT_TRUE(dag.locate(QStringLiteral("PRO_KODE"), 114437));
    EXPECT_EQ(dag.fieldByName(QStringLiteral("AANTALVERK")).displayText(), QStringLiteral("onbekend"));
    EXPECT_EQ(dag.fieldByName(QStringLiteral("GEMPRIJS")).displayText(), QString());
    EXPECT_EQ(CelTekst(dag, kolomVan(tabel, QStringLiteral("AANTALVERK"))), QString());
    EXPECT_EQ(CelTekst(dag, kolomVan(tabel, QStringLiteral("GEMPRIJS"))), QString());
    ASSERT_TRUE(dag.locate(QStringLiteral("VEILING;PRO_KODE"), QVariantList{2, 104935}));
    EXPECT_EQ(dag.fieldByName(QStringLiteral("AANTALVERK")).displayText(), QStringLiteral("1000"));
    EXPECT_EQ(dag.fieldByName(QStringLiteral("GEMPRIJS")).displayText(), QStringLiteral("0,321"));
    EXPECT_EQ(CelTekst(dag, kolomVan(tabel, QStringLiteral("GEMPRIJS"))), QStringLiteral("0,321"));

    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("dag.xlsx"));
    ASSERT_EQ(SchrijfSpreadsheet(tabel, dag, bestand), QString());
    const Werkboek boek(bestand);
    EXPECT_TRUE(boek.lees("xl/workbook.xml").contains(QStringLiteral("name=\"Dagstatistieken\"")));
    EXPECT_FALSE(boek.lees("xl/worksheets/sheet1.xml").contains(QStringLiteral("<v>-1</v>")));
    EXPECT_EQ(boek.kolom(QStringLiteral("B")).size(), 2); // the two day statements with a PRI segment
    EXPECT_EQ(boek.kolom(QStringLiteral("C")).size(), 2);
}

// Every column title and group heading of the three PDF reports fits its
// box at its own size (no shrinking), and the boxes of one row keep apart.
TEST(OverzichtRapport, ColumnTitlesFitTheirColumns)
{
    QImage apparaat(10, 10, QImage::Format_RGB32);
    apparaat.setDotsPerMeterX(11811); // 300 dpi
    apparaat.setDotsPerMeterY(11811);
    const double pxPerMm = 300 / 25.4;
    platform::Dataset leeg;
    for (const RapportTabel &tabel : {PartijRapportTabel(), TransactieRapportTabel(), DagstaatRapportTabel()}) {
        const QList<platform::Report> paginas = RapportPaginas(tabel, leeg, QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
        ASSERT_EQ(paginas.size(), 1);
        QMap<QString, QList<QRectF>> rijen; // per kind of heading, its boxes left to right
        for (const platform::ReportElement &e : paginas.at(0).layout().elementen) {
            if (!e.naam.startsWith(QStringLiteral("kop_")) && !e.naam.startsWith(QStringLiteral("groep_")))
                continue;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(qMax(1, qRound(e.punt * 25.4 / 72.0 * pxPerMm)));
            font.setBold(e.vet);
            const QRectF vak(e.mm.left() * pxPerMm, e.mm.top() * pxPerMm, e.mm.width() * pxPerMm, e.mm.height() * pxPerMm);
            const platform::TekstZetting zetting =
                platform::PasTekstIn(font, vak, int(e.uitlijning) | (e.meerregelig ? Qt::TextWordWrap : 0), e.tekst, &apparaat);
            EXPECT_EQ(zetting.pixelGrootte, font.pixelSize()) << tabel.titel.toStdString() << ": \"" << e.tekst.toStdString()
                                                              << "\" shrunk to fit " << e.mm.width() << " mm";
            rijen[e.naam.section(u'_', 0, 0)] << e.mm;
        }
        ASSERT_EQ(rijen.value(QStringLiteral("kop")).size(), tabel.kolommen.size());
        for (const QList<QRectF> &rij : rijen)
            for (int i = 1; i < rij.size(); ++i)
                EXPECT_GE(rij.at(i).left() - rij.at(i - 1).right(), 1.0) << tabel.titel.toStdString() << ": titles run together";
        // The groups gather their columns under one heading each.
        if (tabel.titel.endsWith(QStringLiteral("Partijgegevens")) && !tabel.liggend) {
            EXPECT_EQ(rijen.value(QStringLiteral("groep")).size(), 5);
        }
    }
}
