// A message's sale results are known by the message itself (its reference
// with its date and auction), not by the interchange that carried it: read
// again, resent in another interchange, or read before or after the day
// statement of its day, it leaves the same lots, the same auction figures
// and the same note totals. Lots that another message already gave results
// are kept as they came, and the reading window's list names them. Each road
// runs on a database of its own, read through the reading window as the
// grower reads chosen files, and its figures are read from the database.
#include "messaging/forms/frmedi_lezen.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/messaging/gekozenbestanden.h"

#include <QFile>
#include <QPlainTextEdit>

using namespace messaging;

namespace {

QByteArray fixtureTekst(const char *naam)
{
    QFile f(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QString::fromLatin1(naam));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
    return f.readAll();
}

// The note that lot ABC123 (letter C) was delivered on.
void nota(Berichten &b)
{
    b.sql(QStringLiteral("insert into EAB (NUMMER, DOCUMENT_ID, VERZONDEN, AANVOERDATUM, VEILING) values (1, '20102013450001', "
                         "'15.03.2024 07:00', '15.03.2024', 2)"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 1, 'ABC123')"));
}

// What the grower sees of the results: each lot with its message, the
// auction's figures and its totals; each note's auctioned packages; the day
// statement's rows.
QStringList opbrengsten(Berichten &b)
{
    QStringList rijen = b.fx.kolom(QStringLiteral(
        "select BERICHT || '|' || BARCODE || '|' || coalesce(VEILING_VERKOCHT, -9) || '|' || coalesce(VEILING_GEMPRIJS, -9) "
        "|| '|' || coalesce(AANTAL_FUSTEN, -9) || '|' || coalesce(TOTAALBEDRAG, -9) || '|' || coalesce(EAB, -9) || '|' || "
        "(select count(*) from PTYVWD_LIN L where L.PTYVWD = P.NUMMER) from PTYVWD P order by 1"));
    rijen << b.fx.kolom(QStringLiteral("select 'EAB ' || NUMMER || ': ' || coalesce(FUSTEN_GEVEILD, -9) from EAB order by NUMMER"));
    rijen << b.fx.kolom(QStringLiteral("select 'DAGSTAAT ' || BERICHT || '|' || VOLGNUMMER || '|' || DATUM || '|' || AANTALVERK "
                                       "|| '|' || GEMPRIJS || '|' || PRO_KODE || '|' || VEILING from DAGSTAAT order by 1"));
    return rijen;
}

// Reads the files in order through the reading window; its info list.
QString leesAlles(Berichten &b, const std::vector<QByteArray> &bestanden)
{
    const Berichtcontext c{b};
    TfrmEDI_Lezen venster(c.modules);
    LeesGekozenBestanden(b, venster, bestanden);
    return venster.memInfo->toPlainText();
}

} // namespace

TEST(ResultaatIdentiteit, EveryOrderOfReadingLeavesTheSameResults)
{
    const QByteArray uitslag = fixtureTekst("ptyvwd_fh.edi");
    const QByteArray dagstaat = fixtureTekst("dagsta.edi");
    struct Weg {
        const char *naam;
        std::vector<QByteArray> bestanden;
    };
    const Weg wegen[] = {
        {"uitslag, dan dagstaat", {uitslag, dagstaat}},
        {"dagstaat, dan uitslag", {dagstaat, uitslag}},
        {"uitslag nog eens na de dagstaat", {uitslag, dagstaat, uitslag}},
        {"uitslag opnieuw verzonden na de dagstaat", {uitslag, dagstaat, opnieuwVerzonden(uitslag)}},
        {"uitslag opnieuw verzonden voor de dagstaat", {uitslag, opnieuwVerzonden(uitslag), dagstaat}},
        {"dagstaat opnieuw verzonden", {uitslag, dagstaat, opnieuwVerzonden(dagstaat)}},
        {"alles twee keer door elkaar", {dagstaat, opnieuwVerzonden(uitslag), opnieuwVerzonden(dagstaat), uitslag}},
    };
    QStringList eerste;
    for (const Weg &w : wegen) {
        SCOPED_TRACE(w.naam);
        Berichten b;
        nota(b);
        const QString info = leesAlles(b, w.bestanden);
        const QStringList stand = opbrengsten(b);
        // One message of one lot again is no second lot: nothing to tell.
        EXPECT_FALSE(info.contains(QStringLiteral("heeft al opbrengsten"))) << info.toStdString();
        if (eerste.isEmpty()) {
            eerste = stand;
            // The auction's figures reached the lot, the note counts its 7 packages once.
            EXPECT_TRUE(eerste.contains(QStringLiteral("PV240315A|ABC123C|1000|0.3210|7|19.5000|1|2"))) << eerste.join(u'\n').toStdString();
            EXPECT_TRUE(eerste.contains(QStringLiteral("EAB 1: 7"))) << eerste.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(stand, eerste);
    }
}

// Another message with results for the same lots (a second result mail for
// the same letter): both are stored as they came, and the reading window's
// list says which lots, from which message, and how to remove the copy.
TEST(ResultaatIdentiteit, LotsThatAnotherMessageGaveResultsAreNamedInTheList)
{
    Berichten b;
    nota(b);
    const QByteArray uitslag = fixtureTekst("ptyvwd_fh.edi");
    const QString info = leesAlles(b, {uitslag, QByteArray(uitslag).replace("PV240315A", "PV240315B")});
    for (const char *partij : {"ABC123C", "XYZ789E"})
        EXPECT_TRUE(info.contains(QStringLiteral("Partij %1 heeft al opbrengsten uit bericht PV240315A van 15-03-2024; beide zijn "
                                                 "opgeslagen. \"Dubbele barcode corrigeren...\" (Acties van de "
                                                 "opbrengstoverzichten) verwijdert de dubbele.")
                                      .arg(QLatin1String(partij))))
            << info.toStdString();
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BARCODE = 'ABC123C'")), 2);
}

namespace {

// Each final and interim lot as the grower sees it: table, barcode, packages, lines.
QStringList partijen(Berichten &b)
{
    return b.fx.kolom(QStringLiteral(
        "select 'PTYVWD|' || BARCODE || '|' || coalesce(AANTAL_FUSTEN, -9) || '|' || coalesce(TOTAALBEDRAG, -9) || '|' || "
        "(select count(*) from PTYVWD_LIN L where L.PTYVWD = P.NUMMER) from PTYVWD P union all "
        "select 'PVWEDI|' || BARCODE || '|' || coalesce(FUSTINHOUD, -9) || '|' || DATUM_DAGAFSCHRIFT || '|' || "
        "(select count(*) from PVWEDI_LIN L where L.PTYVWD = P.NUMMER) from PVWEDI P order by 1"));
}

const QStringList beideBestanden{QStringLiteral("PTYVWD|AAA111C|3|7.5000|1"), QStringLiteral("PTYVWD|BBB222C|4|12.0000|1"),
                                 QStringLiteral("PTYVWD|CCC333C|5|10.0000|1"), QStringLiteral("PTYVWD|DDD444C|6|24.0000|1")};

} // namespace

// Two interchanges of one day from one auction, each numbering its messages
// 1 and 2 (their own UNB references differ): every lot of both stays, on the
// road of chosen files, of a whole folder and of reading the archive again;
// nothing is told as a second result, since no lot came twice.
TEST(ResultaatIdentiteit, MessagesNumberedAlikeInTwoFilesKeepEachOthersLots)
{
    const QByteArray ochtend = fixtureTekst("ptyvwd_ochtend.edi");
    const QByteArray middag = fixtureTekst("ptyvwd_middag.edi");
    {
        SCOPED_TRACE("gekozen bestanden");
        Berichten b;
        const QString info = leesAlles(b, {ochtend, middag});
        EXPECT_EQ(partijen(b), beideBestanden);
        EXPECT_FALSE(info.contains(QStringLiteral("heeft al opbrengsten"))) << info.toStdString();
    }
    {
        SCOPED_TRACE("hele map, dan het archief opnieuw");
        Berichten b;
        const Berichtcontext c{b};
        TfrmEDI_Lezen venster(c.modules);
        const QString post = b.map.filePath(QStringLiteral("post"));
        b.schrijf(post, QStringLiteral("1.edi"), ochtend);
        b.schrijf(post, QStringLiteral("2.edi"), middag);
        const platform::Uitkomsten map = venster.MapInlezen(post);
        EXPECT_EQ(map.aantalGelukt(), 2) << platform::samenvatting(map).toStdString();
        EXPECT_EQ(partijen(b), beideBestanden);
        const QString archief = b.fx.dm.mappen().Get_GelezenMap(core::TBestandsType::btPTYVWD);
        EXPECT_EQ(b.bestanden(archief).size(), 2);
        const platform::Uitkomsten opnieuw = venster.MapInlezen(archief);
        EXPECT_EQ(opnieuw.aantalGelukt(), 2) << platform::samenvatting(opnieuw).toStdString();
        EXPECT_EQ(partijen(b), beideBestanden);
        EXPECT_FALSE(venster.memInfo->toPlainText().contains(QStringLiteral("heeft al opbrengsten")))
            << venster.memInfo->toPlainText().toStdString();
    }
}

// The same interchange sent again, with another interchange reference and
// date: every lot, figure, line and note count stays as it was, also for the
// message numbered 1 that is kept under its interchange time.
TEST(ResultaatIdentiteit, AResendOfTheSameContentChangesNothing)
{
    Berichten b;
    const QByteArray ochtend = fixtureTekst("ptyvwd_ochtend.edi");
    leesAlles(b, {ochtend, fixtureTekst("ptyvwd_middag.edi")});
    const QString zonderBericht = QStringLiteral(
        "select BARCODE || '|' || DATUM_DAGAFSCHRIFT || '|' || AANTAL_FUSTEN || '|' || TOTAALBEDRAG || '|' || EAB || '|' || "
        "(select list(L.VOLGNUMMER || ':' || L.AANTAL || ':' || L.PRIJS) from PTYVWD_LIN L where L.PTYVWD = P.NUMMER) "
        "from PTYVWD P order by BARCODE");
    const QStringList voor = b.fx.kolom(zonderBericht);
    const QString info = leesAlles(b, {opnieuwVerzonden(ochtend)});
    EXPECT_EQ(b.fx.kolom(zonderBericht), voor);
    EXPECT_EQ(partijen(b), beideBestanden);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD_LIN")), 4);
    EXPECT_FALSE(info.contains(QStringLiteral("heeft al opbrengsten"))) << info.toStdString();
}

// An interim message numbered as a final one of another file: the final lots
// stay, of other lots and of its own lot alike; the interim lots are stored
// beside them.
TEST(ResultaatIdentiteit, AnInterimMessageLeavesTheFinalResults)
{
    Berichten b;
    const QByteArray tussentijds = fixtureTekst("pvwedi_middag.edi");
    leesAlles(b, {fixtureTekst("ptyvwd_ochtend.edi"), tussentijds, QByteArray(tussentijds).replace("EEE555", "AAA111")});
    EXPECT_EQ(partijen(b), (QStringList{QStringLiteral("PTYVWD|AAA111C|3|7.5000|1"), QStringLiteral("PTYVWD|BBB222C|4|12.0000|1"),
                                        QStringLiteral("PVWEDI|AAA111C|10|2024-03-15 00:00:00.0000|1"),
                                        QStringLiteral("PVWEDI|EEE555C|10|2024-03-15 00:00:00.0000|1")}));
}
