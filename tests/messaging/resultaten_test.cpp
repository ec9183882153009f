// Sale results and day statements from the file to their tables: the reader,
// the stores of final and interim accounts with corrections, and the day
// statement, on a real database.
#include "messaging/reading/edibericht.h"
#include "messaging/reading/ingelezenopbrengsten.h"
#include "messaging/reading/resultaatopslag.h"
#include "platform/system/logging.h"
#include "tests/messaging/berichtfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

using namespace messaging;
using core::TBestandsType;
using testsupport::ScriptedDialogs;

namespace {

// One file read and stored as the reading window does it.
struct Gelezen {
    QString referentie;
    bool opgeslagen = false;
    std::vector<TPartij> partijen;
    QStringList fouten;
    QStringList onbekend;
};

Gelezen leesBestand(Berichten &b, const QString &bestand, const QString &mailId = QStringLiteral("BESTAND"))
{
    TEDIBericht bericht(b.fx.dm, b.vbn, bestand, QStringLiteral("BESTAND"), mailId, platform::dialogs());
    Gelezen uit;
    bericht.OnFouteRegel = [&](TEDIBericht &, const QString &regel) { uit.fouten << regel; };
    bericht.OnOnbekendeRegel = [&](TEDIBericht &, const QString &regel) { uit.onbekend << regel; };
    bericht.Inlezen();
    uit.referentie = bericht.Referentie();
    // A store that fails gives its reason, as the reading window tells it.
    try {
        uit.opgeslagen = bericht.Opslaan();
    } catch (const std::exception &fout) {
        uit.fouten << QString::fromUtf8(fout.what());
    }
    uit.partijen = bericht.Partijen;
    return uit;
}

Gelezen lees(Berichten &b, const QString &fixture, const QString &mailId = QStringLiteral("BESTAND"))
{
    return leesBestand(b, b.kopie(fixture, b.map.filePath(QStringLiteral("post"))), mailId);
}

// A PTYVWD interchange of the given lot segments (one a line).
QByteArray uitslag(const QString &referentie, const QString &partijen, const QString &begin = {})
{
    return (begin + QStringLiteral("UNB+UNOC:3+8713783000006:14+8712345678901:14+20240315:1030+%1'\n"
                                   "UNH+%1+PTYVWD:003:002:EF'\nBGM+PVW+X'\nDTM+137:20240315:102'\nNAD+MF+12345::9'\n"
                                   "CUX+2:EUR'\n")
                .arg(referentie)
            + partijen + QStringLiteral("UNT+9+%1'\nUNZ+1+%1'\n").arg(referentie))
        .toUtf8();
}

QString verkoop(int aantal, const char *prijs)
{
    return QStringLiteral("LIN+2+++1'\nQTY+66:%1'\nDTM+7:202403150812:203'\nNAD+BY+1234::8++BLOEMEN BV'\n"
                          "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:%2:CA::1:1'\n")
        .arg(aantal)
        .arg(QLatin1String(prijs));
}

// Money as stored, in cents, so that a comparison is exact.
qint64 centen(Berichten &b, const QString &sql)
{
    QSqlQuery q(b.fx.dm.sqlConn());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    EXPECT_TRUE(q.next()) << sql.toStdString();
    return q.value(0).isNull() ? -999999 : std::llround(q.value(0).toDouble() * 100);
}

QVariantList rij(Berichten &b, const QString &sql)
{
    QSqlQuery q(b.fx.dm.sqlConn());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QVariantList waarden;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            waarden << q.value(i);
    return waarden;
}

QString tekstOfNull(const QVariant &v) { return v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed(); }

} // namespace

TEST(Resultaten, AFloraHollandAccountIsReadLotByLot)
{
    Berichten b;
    const Gelezen g = lees(b, QStringLiteral("ptyvwd_fh.edi"));
    ASSERT_EQ(g.partijen.size(), 3u);
    const TPartij &p = g.partijen[0];
    EXPECT_EQ(p.BARCODE, QStringLiteral("ABC123C"));
    EXPECT_EQ(p.TRANSACTIE_VEILING, 2);
    EXPECT_EQ(p.TRANSACTIE_KLOKNUMMER, 12);
    EXPECT_EQ(p.SERVICECODE, 77);
    EXPECT_EQ(p.KEURMEESTER, QStringLiteral("JANSEN"));
    EXPECT_EQ(p.BI, QStringLiteral("BI001"));
    EXPECT_EQ(p.PLANTENPASPPORT, QStringLiteral("NL-12345"));
    EXPECT_EQ(p.BI_TEKST, QStringLiteral("BI mutaties: A1 ==> A2"));
    EXPECT_EQ(p.BTW, u'L');
    EXPECT_EQ(p.VERKOOPWIJZE, core::TVerkoopwijze::vwKlok);
    EXPECT_EQ(p.FUSTCODE, 560);
    EXPECT_EQ(p.FUSTINHOUD, 10);
    EXPECT_EQ(p.TRANSPORMIDDEL, 1);
    EXPECT_EQ(p.AANTAL_TABLEAUS, 6);
    EXPECT_EQ(p.PRODUCT, 104935);
    EXPECT_EQ(p.PTYVWD_PRODUCTOMSCHRIJVING, QStringLiteral("ROSA AVALANCHE"));
    EXPECT_EQ(p.DATUM_TRANSACTIE, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    ASSERT_EQ(p.Kenmerken.size(), 4u);
    EXPECT_EQ(p.Kenmerken[0].Kenmerk, QStringLiteral("S20"));
    EXPECT_EQ(p.Kenmerken[0].Waarde, QStringLiteral("060"));
    // Two charge groups, each with its own percentage and amount, to the cent.
    ASSERT_EQ(p.Heffingen.size(), 2u);
    EXPECT_EQ(p.Heffingen[0].soort, 1);
    EXPECT_EQ(p.Heffingen[0].bedrag.alsTekst(), QStringLiteral("12.5"));
    EXPECT_EQ(p.Heffingen[0].percentage.alsTekst(), QStringLiteral("2"));
    EXPECT_EQ(p.Heffingen[1].soort, 5);
    EXPECT_EQ(p.Heffingen[1].bedrag.alsTekst(), QStringLiteral("3.75"));
    ASSERT_EQ(p.LINRegels.size(), 2u);
    EXPECT_EQ(p.LINRegels[1].AANTAL, 4);
    EXPECT_EQ(p.LINRegels[1].KOPERNR, 5678);
    EXPECT_EQ(p.LINRegels[1].KOPER, QStringLiteral("FLORA EXPORT"));
    EXPECT_EQ(p.LINRegels[1].KOPER_AGENCY, QStringLiteral("8"));
    EXPECT_EQ(p.LINRegels[1].PRIJS.alsTekst(), QStringLiteral("0.3"));
    EXPECT_EQ(p.LINRegels[1].PRIJS_EENHEID, 1);
    EXPECT_EQ(p.LINRegels[1].Veiltijd, QDateTime(QDate(2024, 3, 15), QTime(8, 15)));
    EXPECT_TRUE(p.HeeftVerkopen);
    EXPECT_FALSE(p.HeeftCorrecties);

    // A PGI without ":::" is told and kept as "onbepaald"; the next lot reads fine.
    EXPECT_EQ(g.partijen[1].BARCODE, QStringLiteral("onbepaald"));
    EXPECT_EQ(g.partijen[1].PARTY_ID, QStringLiteral("onbepaald"));
    EXPECT_EQ(g.fouten, QStringList{QStringLiteral("PGI+5+D'")});
    EXPECT_TRUE(b.fx.dialogs.texts().contains(QStringLiteral("Barkode onbepaald")));
    EXPECT_EQ(g.partijen[2].BARCODE, QStringLiteral("XYZ789E"));
    EXPECT_EQ(g.partijen[2].LINRegels.size(), 1u);
    EXPECT_TRUE(g.opgeslagen);
}

TEST(Resultaten, BarcodesFollowTheirAuction)
{
    struct Geval {
        int veiling;
        const char *pgi;
        const char *barcode;
    };
    const Geval gevallen[] = {
        {2, "PGI+5+C:::abc123'", "ABC123C"}, // FloraHolland: six characters and the letter of the PGI
        {10, "PGI+5+C:::ABC123'", "ABC123C"},
        {1, "PGI+5+B:::12345'", "12345B"}, // Aalsmeer: the number and the letter before it
        {6, "PGI+5+B:::00077'", "77B"},    // Plantion
        {3, "PGI+5+c:::xyz789'", "XYZ789C"},
        {99, "PGI+5+B:::12345'", ""}, // an auction the program does not know
    };
    Berichten b;
    int n = 0;
    for (const Geval &g : gevallen) {
        ++n;
        const QString partij = QString::fromLatin1(g.pgi) + QStringLiteral("\nNAD+AV+%1'\n").arg(g.veiling)
            + QStringLiteral("LIN+1+++0'\nPIA+5+104935:CC:161:6'\n") + verkoop(1, "0.10");
        const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("b%1.edi").arg(n),
                                          uitslag(QStringLiteral("BC%1").arg(n), partij));
        const Gelezen gelezen = leesBestand(b, bestand);
        ASSERT_EQ(gelezen.partijen.size(), 1u) << g.pgi;
        EXPECT_EQ(gelezen.partijen[0].BARCODE, QString::fromLatin1(g.barcode)) << g.pgi;
    }
}

TEST(Resultaten, FinalLotsAreStoredWithSortCodesTotalsAndTheirNote)
{
    Berichten b;
    // The delivery note 42 carries the letter of the first lot.
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 42, 'ABC123')"));
    const Gelezen g = lees(b, QStringLiteral("ptyvwd_fh.edi"));
    ASSERT_TRUE(g.opgeslagen);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240315A'")), 3);
    const int eerste = b.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'ABC123C'"));

    const QVariantList lot = rij(b, QStringLiteral("select HEFFING_BI, HEFFING_PROVISIE, HEFFING_KAR, KORTING_BB, "
                                                   "HEFFING_BI_PERCENTAGE, HEFFING_PROVISIE_PERCENTAGE, HEFFING_KAR_BEDRAG, "
                                                   "HEFFING_KAR_PERCENTAGE, S1, S1_WAARDE, S2, S2_WAARDE, S3, S4, S4_WAARDE, "
                                                   "AANTAL_FUSTEN, AANTAL_STUKS, EAB, VERKOOPWIJZE, BTW, KWEKERNR, VALUTA, "
                                                   "VEILING_VERKOCHT from PTYVWD where NUMMER = %1")
                                                .arg(eerste));
    QStringList teksten;
    for (const QVariant &v : lot)
        teksten << tekstOfNull(v);
    EXPECT_EQ(teksten, QStringList({"J", "J", "N", "N", "2", "5", "NULL", "NULL", "S20", "060", "S05", "010", "NULL",
                                    "S98", "A1", "7", "70", "42", "K", "L", "12345", "EUR", "-1"}));
    EXPECT_EQ(centen(b, QStringLiteral("select HEFFING_BI_BEDRAG from PTYVWD where NUMMER = %1").arg(eerste)), 1250);
    EXPECT_EQ(centen(b, QStringLiteral("select HEFFING_PROVISIE_BEDRAG from PTYVWD where NUMMER = %1").arg(eerste)), 375);
    EXPECT_EQ(centen(b, QStringLiteral("select TOTAALBEDRAG from PTYVWD where NUMMER = %1").arg(eerste)), 1950);
    EXPECT_EQ(centen(b, QStringLiteral("select GEM_STUKSPRIJS * 10000 from PTYVWD where NUMMER = %1").arg(eerste)), 278571);
    EXPECT_EQ(centen(b, QStringLiteral("select TOTAALBEDRAG from PTYVWD where BARCODE = 'XYZ789E'")), 3330);
    // The sale lines carry the lot's sort codes; the lots without a note are marked -1.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD_LIN where PTYVWD = %1 and S1 = 'S20' and S4_WAARDE = 'A1'")
                          .arg(eerste)),
              2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where EAB = -1")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD_KENMERKEN where PTYVWD = %1").arg(eerste)), 4);
}

TEST(Resultaten, ReadingAFileAgainNeverDoublesAFigure)
{
    Berichten b;
    const auto stand = [&] {
        QStringList s;
        for (const char *tabel : {"PTYVWD", "PTYVWD_LIN", "PTYVWD_KENMERKEN", "PVWEDI", "PVWEDI_LIN", "PTYVWD_CORR",
                                  "PTYVWD_CORR_LIN", "DAGSTAAT"})
            s << QStringLiteral("%1=%2").arg(QLatin1String(tabel)).arg(b.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabel))));
        s << QString::number(centen(b, QStringLiteral("select sum(TOTAALBEDRAG) from PTYVWD")));
        s << QString::number(centen(b, QStringLiteral("select sum(AANTAL * PRIJS) from PVWEDI_LIN")));
        return s.join(u' ');
    };
    const QStringList bestanden{QStringLiteral("ptyvwd_fh.edi"), QStringLiteral("ptyvwd_correctie.edi"),
                                QStringLiteral("pvwedi.edi"), QStringLiteral("dagsta.edi")};
    for (const QString &bestand : bestanden)
        ASSERT_TRUE(lees(b, bestand).opgeslagen) << bestand.toStdString();
    const QString eenmaal = stand();
    for (const QString &bestand : bestanden)
        ASSERT_TRUE(lees(b, bestand).opgeslagen) << bestand.toStdString();
    EXPECT_EQ(stand(), eenmaal);
    EXPECT_EQ(eenmaal, QStringLiteral("PTYVWD=3 PTYVWD_LIN=4 PTYVWD_KENMERKEN=5 PVWEDI=2 PVWEDI_LIN=3 PTYVWD_CORR=1 "
                                      "PTYVWD_CORR_LIN=1 DAGSTAAT=3 5280 205"));
}

TEST(Resultaten, ACorrectionMarksOnlyItsOwnLot)
{
    Berichten b;
    ASSERT_TRUE(lees(b, QStringLiteral("ptyvwd_fh.edi")).opgeslagen);
    // The same letter barcode on another day, and at another auction on the same day.
    b.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, TRANSACTIE_VEILING, DATUM_TRANSACTIE) "
                         "values (9001, 'ABC123C', 2, '2024-03-08')"));
    b.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, TRANSACTIE_VEILING, DATUM_TRANSACTIE) "
                         "values (9002, 'ABC123C', 3, '2024-03-15')"));
    const Gelezen g = lees(b, QStringLiteral("ptyvwd_correctie.edi"));
    ASSERT_TRUE(g.opgeslagen);
    ASSERT_EQ(g.partijen.size(), 1u);
    EXPECT_TRUE(g.partijen[0].HeeftCorrecties);
    EXPECT_FALSE(g.partijen[0].HeeftVerkopen);

    const int correctie = b.getal(QStringLiteral("select NUMMER from PTYVWD_CORR where BERICHT = 'PV240318C'"));
    EXPECT_GT(correctie, 0);
    EXPECT_EQ(b.getal(QStringLiteral("select EAB from PTYVWD_CORR where NUMMER = %1").arg(correctie)), -2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240318C'")), 0);
    const QVariantList regel = rij(b, QStringLiteral("select VEILTIJD, CORRECITE_DATUM, CORRECTIE_TEKST, AANTAL from "
                                                     "PTYVWD_CORR_LIN where PTYVWD = %1").arg(correctie));
    ASSERT_EQ(regel.size(), 4);
    EXPECT_TRUE(regel[0].isNull());
    EXPECT_EQ(regel[1].toDate(), QDate(2024, 3, 18));
    EXPECT_EQ(regel[2].toString(), QStringLiteral("Prijs gecorrigeerd"));
    EXPECT_EQ(regel[3].toInt(), 3);

    EXPECT_EQ(b.tekst(QStringLiteral("select list(NUMMER || ':' || coalesce(CORRECTIE, 0) || GECORRIGEERD) from "
                                     "PTYVWD where CORRECTIE is not null")),
              QStringLiteral("%1:%2N").arg(b.getal(QStringLiteral("select NUMMER from PTYVWD where BERICHT = 'PV240315A' "
                                                                   "and BARCODE = 'ABC123C'")))
                  .arg(correctie));
}

TEST(Resultaten, InterimAccountsKeepTheirCorrectionLines)
{
    Berichten b;
    ASSERT_TRUE(lees(b, QStringLiteral("pvwedi.edi")).opgeslagen);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PVWEDI where BERICHT = 'PW240315' and EAB = -2")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD")), 0);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD_CORR")), 0);
    const QVariantList correctie = rij(b, QStringLiteral(
        "select L.VEILTIJD, L.CORRECITE_DATUM, L.CORRECTIE_TEKST from PVWEDI_LIN L join PVWEDI P on P.NUMMER = L.PTYVWD "
        "where P.BARCODE = 'XYZ789E'"));
    ASSERT_EQ(correctie.size(), 3);
    EXPECT_TRUE(correctie[0].isNull());
    EXPECT_EQ(correctie[1].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(correctie[2].toString(), QStringLiteral("Aantal aangepast"));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PVWEDI_LIN where VEILTIJD is not null")), 2);
}

TEST(Resultaten, TheDayStatementFillsItsOwnAuctionsLots)
{
    Berichten b;
    ASSERT_TRUE(lees(b, QStringLiteral("ptyvwd_fh.edi")).opgeslagen);
    const Gelezen g = lees(b, QStringLiteral("dagsta.edi"));
    ASSERT_TRUE(g.opgeslagen);
    ASSERT_EQ(g.partijen.size(), 3u); // two messages in one file
    EXPECT_EQ(g.partijen[0].BARCODE, QStringLiteral("onbepaald"));
    // Each message of the file is known by its own reference.
    EXPECT_EQ(g.referentie, QStringLiteral("DS1,DS2"));

    EXPECT_EQ(b.tekst(QStringLiteral("select list(BERICHT || ':' || VOLGNUMMER || ':' || PRO_KODE || ':' || VEILING || ':' || "
                                     "AANTALVERK || ':' || GEMPRIJS, ' ') from (select * from DAGSTAAT order by BERICHT, VOLGNUMMER)")),
              QStringLiteral("DS1:1:104935:2:1000:0.3210 DS1:2:114437:2:-1:0.0000 DS2:1:104935:3:200:0.5000"));
    // The first lot is of auction 2: the figures of auction 3 for that product leave it alone.
    const QVariantList lot = rij(b, QStringLiteral("select VEILING_VERKOCHT, VEILING_GEMPRIJS from PTYVWD where BARCODE = 'ABC123C'"));
    ASSERT_EQ(lot.size(), 2);
    EXPECT_EQ(lot[0].toInt(), 1000);
    EXPECT_EQ(std::llround(lot[1].toDouble() * 1000), 321);
    EXPECT_EQ(b.getal(QStringLiteral("select VEILING_VERKOCHT from PTYVWD where PRODUCT = 114437")), -1);

    // Read again: the statement's rows replaced at once, one per lot, numbered as the first time.
    ASSERT_TRUE(lees(b, QStringLiteral("dagsta.edi")).opgeslagen);
    EXPECT_EQ(b.tekst(QStringLiteral("select list(BERICHT || ':' || VOLGNUMMER, ' ') from (select BERICHT, VOLGNUMMER from DAGSTAAT "
                                     "order by BERICHT, VOLGNUMMER)")),
              QStringLiteral("DS1:1 DS1:2 DS2:1"));
}

TEST(Resultaten, OddFilesAreReadToTheirEnd)
{
    Berichten b;
    const QString post = b.map.filePath(QStringLiteral("post"));
    // A UNA first; a PIA and an IMD between sale lines; a feature twice; a message reference "1".
    const QString partij = QStringLiteral("PGI+5+C:::ABC123'\nNAD+AV+2'\nDTM+35:20240315:102'\nPAC+7+2+560'\nMEA+PD+AAJ+10'\n"
                                          "LIN+1+++0'\nPIA+5+104935:CC:161:6'\nIMD+F++060:S20'\nIMD+F++070:S20'\n")
        + verkoop(3, "0.25") + QStringLiteral("PIA+5+999:CC:161:6'\nIMD+F++1:S05'\n") + verkoop(4, "0.30");
    const Gelezen g = leesBestand(b, b.schrijf(post, QStringLiteral("una.edi"), uitslag(QStringLiteral("1"), partij, QStringLiteral("UNA:+.? '\n"))));
    ASSERT_EQ(g.partijen.size(), 1u);
    EXPECT_EQ(g.partijen[0].LINRegels.size(), 2u);
    EXPECT_EQ(g.referentie, QStringLiteral("_150324-10:30"));
    ASSERT_TRUE(g.opgeslagen);
    EXPECT_EQ(b.tekst(QStringLiteral("select list(KENMERK || ':' || WAARDE) from PTYVWD_KENMERKEN")), QStringLiteral("S20:060"));
    EXPECT_TRUE(g.fouten.contains(QStringLiteral("Dubbel kenmerk, moet uniek zijn. Controleer de waarden. \nS20:060")));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = '_150324-10:30'")), 1);
    EXPECT_EQ(centen(b, QStringLiteral("select TOTAALBEDRAG from PTYVWD")), 1950);
}

TEST(Resultaten, AFailingStoreLeavesNothingOfTheFile)
{
    Berichten b;
    ASSERT_TRUE(lees(b, QStringLiteral("ptyvwd_fh.edi")).opgeslagen);
    // A description longer than its column fails the third lot; the file's first read stays as it was.
    const QString lang = QString(200, u'X');
    const QString partijen = QStringLiteral("PGI+5+C:::ABC123'\nNAD+AV+2'\nLIN+1+++0'\nPIA+5+104935:CC:161:6'\n") + verkoop(1, "1.00")
        + QStringLiteral("PGI+5+E:::XYZ789'\nNAD+AV+2'\nLIN+1+++0'\nPIA+5+104935:CC:161:6'\nIMD+B++:::%1'\n").arg(lang)
        + verkoop(1, "1.00");
    const Gelezen g = leesBestand(b, b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("fout.edi"),
                                            uitslag(QStringLiteral("PV240315A"), partijen)));
    EXPECT_FALSE(g.opgeslagen);
    // The summary names the value and its column.
    EXPECT_TRUE(g.fouten.contains(QStringLiteral("Waarde \"%1\" is te lang voor "
                                                 "PTYVWD.PTYVWD_PRODUCTOMSCHRIJVING (ten hoogste 160 tekens)").arg(lang)))
        << g.fouten.join(u'|').toStdString();
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240315A'")), 3);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD_LIN")), 4);
    EXPECT_EQ(centen(b, QStringLiteral("select sum(TOTAALBEDRAG) from PTYVWD")), 1950 + 3330);
}

TEST(Resultaten, EachAuctionsBarcodeFindsItsNote)
{
    Berichten b;
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 11, 'ABC123')"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (2, 12, '01234')"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (3, 13, '777')"));
    b.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (1, 14, 'QRS456')"));
    struct Geval {
        int veiling;
        const char *pgi;
        int eab;
    };
    const Geval gevallen[] = {
        {2, "PGI+5+C:::ABC123'", 11}, // FloraHolland: the first six characters
        {1, "PGI+5+B:::1234'", 12},   // Aalsmeer: the number with five digits
        {1, "PGI+5+B:::777'", 13},    // ... or as older notes stored it
        {3, "PGI+5+C:::QRS456'", 14}, // a letter of the note
        {2, "PGI+5+C:::ZZZ999'", -1}, // no note has it
    };
    QString partijen;
    for (const Geval &g : gevallen)
        partijen += QString::fromLatin1(g.pgi) + QStringLiteral("\nNAD+AV+%1'\nLIN+1+++0'\nPIA+5+104935:CC:161:6'\n").arg(g.veiling)
            + verkoop(1, "0.10");
    const Gelezen gelezen = leesBestand(b, b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("notas.edi"),
                                                  uitslag(QStringLiteral("NOTAS"), partijen)));
    ASSERT_TRUE(gelezen.opgeslagen);
    QStringList verwacht;
    for (const Geval &g : gevallen)
        verwacht << QString::number(g.eab);
    EXPECT_EQ(b.tekst(QStringLiteral("select list(EAB, ' ') from (select EAB from PTYVWD order by NUMMER)")),
              verwacht.join(u' '));
}

// Double-clicking a result mail in the inbox opens the results that came with
// it: the final account when the mail brought one, else the interim account.
TEST(Resultaten, AMailFindsTheResultsItBrought)
{
    Berichten b;
    const Gelezen definitief = lees(b, QStringLiteral("ptyvwd_fh.edi"), QStringLiteral("<mail-1@veiling>"));
    const Gelezen tussentijds = lees(b, QStringLiteral("pvwedi.edi"), QStringLiteral("<mail-2@veiling>"));
    ASSERT_TRUE(definitief.opgeslagen && tussentijds.opgeslagen);
    EXPECT_EQ(OpbrengstBerichtVanMail(b.fx.dm, QStringLiteral("<mail-1@veiling>")), definitief.referentie);
    EXPECT_EQ(OpbrengstBerichtVanMail(b.fx.dm, QStringLiteral("<mail-2@veiling>")), tussentijds.referentie);
    EXPECT_TRUE(OpbrengstBerichtVanMail(b.fx.dm, QStringLiteral("<mail-3@veiling>")).isEmpty());
}

// The line-by-line trace of a result file is a debug trace: off unless the
// log's minimum level is Debug, and then one line per segment read.
TEST(Resultaten, EachSegmentIsTracedOnlyAtDebugLevel)
{
    using platform::Log;
    using platform::LogLevel;
    Berichten b;
    const auto gelezenRegels = [&](LogLevel minimum) {
        platform::LogRecorder log;
        Log::setMinimumLevel(minimum);
        lees(b, QStringLiteral("ptyvwd_fh.edi"));
        Log::resetFilters();
        return log.texts(platform::LogChannel::General).filter(QStringLiteral(" gelezen : ")).size();
    };
    EXPECT_EQ(gelezenRegels(LogLevel::EnterMethod), 0);
    EXPECT_GT(gelezenRegels(LogLevel::Debug), 10);
}

// Letter numbers recur: of two notes with the same letter a year apart, a
// result links to the newest one of its auction delivered on or before its
// sale day, also when that note was never marked sent; a note delivered
// later, or one of another auction, does not count. When the choice was not
// unambiguous (the chosen note never sent, two notes of the same day: the
// one made last is taken) the grower is told which note it went to.
TEST(Resultaten, ARecurringLetterNumberLinksTheNearestEarlierSentNote)
{
    struct Nota {
        int nummer;
        const char *aanvoer;
        int veiling;
        bool verzonden;
    };
    struct Geval {
        const char *naam;
        std::vector<Nota> notas;
        int eab;
        const char *melding; // empty: none
    };
    const Geval gevallen[] = {
        {"een jaar ertussen", {{21, "2023-03-15", 2, true}, {22, "2024-03-15", 2, true}}, 22, ""},
        {"nieuwere is later", {{21, "2023-03-15", 2, true}, {22, "2024-03-20", 2, true}}, 21, ""},
        {"nieuwere niet verzonden", {{21, "2023-03-15", 2, true}, {22, "2024-03-15", 2, false}}, 22,
         "Partij ABC123C: meerdere aanvoerbrieven met deze barcode, gekoppeld aan de nieuwste die past (EAB 22)"},
        {"andere veiling", {{21, "2023-03-15", 2, true}, {22, "2024-03-15", 1, true}}, 21, ""},
        {"zelfde dag", {{21, "2024-03-15", 2, true}, {22, "2024-03-15", 2, true}}, 22,
         "Partij ABC123C: meerdere aanvoerbrieven met deze barcode, gekoppeld aan de nieuwste die past (EAB 22)"},
        {"beide later", {{21, "2024-03-16", 2, true}, {22, "2024-03-20", 2, true}}, -1,
         "Partij ABC123C: meerdere aanvoerbrieven met deze barcode, niet gekoppeld"},
    };
    for (const Geval &g : gevallen) {
        Berichten b;
        int partij = 0;
        for (const Nota &n : g.notas) {
            b.sql(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM, VEILING, VERZONDEN) values (%1, '%2', %3, %4)")
                      .arg(n.nummer)
                      .arg(QLatin1String(n.aanvoer))
                      .arg(n.veiling)
                      .arg(n.verzonden ? QStringLiteral("'%1 07:00'").arg(QLatin1String(n.aanvoer)) : QStringLiteral("null")));
            b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (%1, %2, 'ABC123')")
                      .arg(++partij)
                      .arg(n.nummer));
        }
        const QString partijen = QStringLiteral("PGI+5+C:::ABC123'\nNAD+AV+2'\nDTM+35:20240315:102'\nLIN+1+++0'\n"
                                                "PIA+5+104935:CC:161:6'\n")
            + verkoop(3, "0.10");
        const Gelezen gelezen = leesBestand(b, b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("n.edi"),
                                                      uitslag(QStringLiteral("HERHAALD"), partijen)));
        ASSERT_TRUE(gelezen.opgeslagen) << g.naam;
        EXPECT_EQ(b.getal(QStringLiteral("select EAB from PTYVWD")), g.eab) << g.naam;
        for (const Nota &n : g.notas)
            EXPECT_EQ(b.tekst(QStringLiteral("select coalesce(cast(FUSTEN_GEVEILD as varchar(10)), 'leeg') from EAB where NUMMER = %1").arg(n.nummer)),
                      n.nummer == g.eab ? QStringLiteral("3") : QStringLiteral("leeg"))
                << g.naam << " " << n.nummer;
        EXPECT_EQ(gelezen.fouten.filter(QStringLiteral("meerdere aanvoerbrieven")),
                  *g.melding ? QStringList{QString::fromUtf8(g.melding)} : QStringList())
            << g.naam;
    }
}

// A lot with sales and corrections is linked like any other: both its rows
// carry its note, whose auctioned containers count the sales.
TEST(Resultaten, ALotWithSalesAndCorrectionsIsLinked)
{
    Berichten b;
    b.sql(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM, VEILING, VERZONDEN) values (7, '2024-03-15', 2, '2024-03-15 07:00')"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 7, 'ABC123')"));
    const QString partijen = QStringLiteral("PGI+5+C:::ABC123'\nNAD+AV+2'\nDTM+35:20240315:102'\nLIN+1+++0'\n"
                                            "PIA+5+104935:CC:161:6'\n")
        + verkoop(2, "0.30")
        + QStringLiteral("LIN+3+++1'\nQTY+66:1'\nDTM+7:20240318:102'\nNAD+BY+1234::8++BLOEMEN BV'\n"
                         "FTX+AAB++3:75:ZZZ+Prijs gecorrigeerd'\nPRI+INV:0.22:CA::1:1'\n");
    const Gelezen g = leesBestand(b, b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("beide.edi"),
                                            uitslag(QStringLiteral("BEIDE"), partijen)));
    ASSERT_TRUE(g.opgeslagen);
    ASSERT_EQ(g.partijen.size(), 1u);
    ASSERT_TRUE(g.partijen[0].HeeftCorrecties && g.partijen[0].HeeftVerkopen);
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select EAB from PTYVWD_CORR union all select EAB from PTYVWD")),
              (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
    EXPECT_EQ(b.getal(QStringLiteral("select FUSTEN_GEVEILD from EAB where NUMMER = 7")), 2);
}

// A correction that names no sale day marks no lot: the reading summary says so.
TEST(Resultaten, ACorrectionThatCannotBePlacedIsTold)
{
    Berichten b;
    const QString partijen = QStringLiteral("PGI+5+C:::ABC123'\nNAD+AV+2'\nLIN+1+++0'\nPIA+5+104935:CC:161:6'\n"
                                            "LIN+3+++1'\nQTY+66:1'\nDTM+7:20240318:102'\nNAD+BY+1234::8++BLOEMEN BV'\n"
                                            "FTX+AAB++3:75:ZZZ+Prijs gecorrigeerd'\nPRI+INV:0.22:CA::1:1'\n");
    const Gelezen g = leesBestand(b, b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("zonderdag.edi"),
                                            uitslag(QStringLiteral("ZONDERDAG"), partijen)));
    ASSERT_TRUE(g.opgeslagen);
    EXPECT_TRUE(g.fouten.contains(QStringLiteral("Correctie van partij ABC123C zonder transactiedatum: geen partij gemarkeerd")))
        << g.fouten.join(u'|').toStdString();
}
