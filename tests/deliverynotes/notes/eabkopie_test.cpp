// A copy of a note, the deletion note and its message, deleting a note from
// the list with its clock transactions, and the clean-up after an editor error.
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "deliverynotes/interchange/verwijderingsbericht.h"
#include "tests/deliverynotes/eabfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// Adds to the common fixture one fully filled note, clock transactions and a row count, so the
// tests can check all linked tables with plain SQL conditions.
struct KopieFixture : EABFixture {
    // Table and condition go into the query as they are, so a condition must be complete SQL with
    // its own quotes.
    int aantal(const QString &tabel, const QString &waar) { return getal(QStringLiteral("select count(*) from %1 where %2").arg(tabel, waar)); }

    // A sent, printed note 12 with two lots (one with a photo and two sort
    // codes), two trolleys and a letter.
    void verzondenNota()
    {
        // Columns and values match by position, so a change in one list needs the same change in
        // the other. Nearly every field the copy must keep or reset is filled here; a field left
        // null could not show that it was cleared or carried over.
        nota(12,
             QStringLiteral("AANGEMAAKT, VERZONDEN, AFGEDRUKT, APERAK_STATUS, EERSTE_BARCODE, LAATSTE_BARCODE, BERICHT, KWEKERNUMMER, "
                            "AANVOERTYPE, BERICHTTYPE, SOORT, VESTIGING, EINDVESTIGING, KOPER_NAAM, AANTALKARREN, AANVOERDATUM, "
                            "VEILDATUM, ORDERNUMMER, GP, TRANSPORTMIDDEL_MONSTERKAR, TEKST_AFLEVERLOCATIE, AFLEVERLOCATIE_NUMMER, "
                            "LOCATIE, LOCATIETYPE, LOCATIE_NADERE_AANDUIDING"),
             QStringLiteral("'01.12.2026 07:00', '01.12.2026 08:00', 'J', 4, 'AB1000', 'AB1001', 'UNB...', 4711, '1', '1', 'x', "
                            "30, 30, 'Bloemist', 2, '01.12.2026 06:15', '02.12.2026', 'ORD1', 'J', 3, 'Hal 4', 9, 'L1', 'B', 'dock 2'"));
        // Lot 100 carries a letter and a barcode, which belong to the printed note, next to sort
        // code and delivery terms, which belong to the goods. The copy test tells these two groups
        // apart.
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, OMSCHRIJVING, FUST_AANTAL, SK1, SK1_WAARDE, "
                           "VOLGLETTER, BARCODE_IN_GRID, LEVERINGSVOORWAARDEN) values (100, 12, 1, '1001', 'Tulp', 40, 'S20', '040', "
                           "'A', 'AB1000', 'EXW')"));
        // The second lot delivers order line 7/2.
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, OMSCHRIJVING, FUST_AANTAL, INTERN_ORDERNUMMER, "
                           "ITEM, KOPERORDERNUMMER) values (101, 12, 2, '1002', 'Roos', 20, 7, 2, 'K-88')"));
        sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE, BESTAND) values (100, 1, 'B1', 'tulp.jpg')"));
        // Sequence number 0 repeats the sort code S20 with 040 that the lot itself holds in SK1;
        // the second code exists only in this table.
        sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (100, 0, 'S20', '040')"));
        sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (100, 1, 'S05', '012')"));
        sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, KARNUMMER, AANTALFUSTEN) values (200, 12, 1, 'N', 77, 40)"));
        sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, KARNUMMER, AANTALFUSTEN) values (201, 12, 2, 'N', 78, 20)"));
        sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (300, 12)"));
    }

    // A clock transaction row with a picture and a sort code.
    void ekt(int nummer, int eab, const QString &mailId)
    {
        // The mail id separates the two kinds of transaction in these tests: QX stands for one of
        // the note's own, mail-1 for one received from the auction. VERWERKT starts as J, so that
        // a release, which sets it to N, can be seen.
        sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID, VERWERKT) values (%1, 1, %2, '%3', 'J')")
                .arg(nummer)
                .arg(eab)
                .arg(mailId));
        sql(QStringLiteral("insert into EKT_BEELDEN (EKT, VOLGNR, BEELDID) values (%1, 1, 'X')").arg(nummer));
        // A single argument fills both places of %1, so TRANSACTIE and EKT hold the same
        // transaction number.
        sql(QStringLiteral("insert into EKT_SORTEERKODEN (TRANSACTIE, VOLGNUMMER, SORTEERKODE, WAARDE, EKT) values (%1, 1, 'S20', '1', %1)")
                .arg(nummer));
    }
};

} // namespace

// The copy is compared table by table with the note it came from: delivery data, lots, photos,
// sort codes and trolleys come along, while everything that records sending, printing or numbering
// starts empty.
TEST(EABKopie, ACopyIsANewDeliveryForTodayWithTheDeliveryDataLotsAndTrolleysButNoLettersOrCodes)
{
    KopieFixture f;
    f.verzondenNota();
    const int kopie = f.eab.KopieerEAB(12);
    ASSERT_NE(kopie, 12);
    const QString waar = QStringLiteral("NUMMER = %1").arg(kopie);
    // All conditions sit in one count, so a single wrong field turns the 1 into 0. Among them,
    // status 4 becomes -1, AFGEDRUKT goes from J to N and SOORT from x to 9. The arrival keeps its
    // time of 06:15, and the auction date must lie after today.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB"), waar + QStringLiteral(" and VERZONDEN is null and AFGEDRUKT = 'N' and APERAK_STATUS = -1 "
                                                                     "and EERSTE_BARCODE is null and LAATSTE_BARCODE is null and BERICHT is null "
                                                                     "and ORDERNUMMER is null and cast(AANGEMAAKT as date) = 'TODAY' "
                                                                     "and VEILDATUM > 'TODAY' and cast(AANVOERDATUM as time) = '06:15' "
                                                                     "and KWEKERNUMMER = 4711 and KOPER_NAAM = 'Bloemist' and AANTALKARREN = 2 "
                                                                     "and SOORT = '9' and GP = 'J' and TRANSPORTMIDDEL_MONSTERKAR = 3 "
                                                                     "and TEKST_AFLEVERLOCATIE = 'Hal 4' and AFLEVERLOCATIE_NUMMER = 9 "
                                                                     "and LOCATIE = 'L1' and LOCATIETYPE = 'B' "
                                                                     "and LOCATIE_NADERE_AANDUIDING = 'dock 2'")),
              1);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(kopie)), 2);
    // Lot 1 keeps its sort value 040 and terms EXW, but loses letter A and barcode AB1000, which
    // were given out for the source note.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"),
                       QStringLiteral("EAB = %1 and VOLGNUMMER = 1 and SK1_WAARDE = '040' and VOLGLETTER is null and BARCODE_IN_GRID is null "
                                      "and LEVERINGSVOORWAARDEN = 'EXW'")
                           .arg(kopie)),
              1);
    // The copied lots have new numbers unknown to the test, so photos and sort codes are found
    // through the lots of the new note.
    const QString nieuwePartijen = QStringLiteral("PARTIJ in (select NUMMER from EAB_PARTIJEN where EAB = %1)").arg(kopie);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_BEELDEN"), nieuwePartijen + QStringLiteral(" and BESTAND = 'tulp.jpg'")), 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), nieuwePartijen), 2);
    // Both trolleys are copied without their numbers 77 and 78.
    EXPECT_EQ(f.aantal(QStringLiteral("KARREN"), QStringLiteral("EAB = %1 and KARNUMMER is null").arg(kopie)), 2);
    EXPECT_EQ(f.aantal(QStringLiteral("BRIEVEN"), QStringLiteral("EAB = %1").arg(kopie)), 0);
    // The order line stays with the note that delivers it; the buyer's own
    // order reference is part of the copied lot.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"),
                       QStringLiteral("EAB = %1 and VOLGNUMMER = 2 and INTERN_ORDERNUMMER is null and ITEM is null and KOPERORDERNUMMER = 'K-88'")
                           .arg(kopie)),
              1);
    // The source is untouched and the module has no current note.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = 12")), 2);
    EXPECT_FALSE(f.eab.cdsEAB->active());
}

// Unlike a copy, the deletion note has to point at what was sent: it takes over the barcodes,
// dates and sites, and holds the message it is given.
TEST(EABKopie, TheDeletionNoteCarriesTheBarcodesDatesAndTheGivenMessage)
{
    KopieFixture f;
    f.verzondenNota();
    const int verwijdering = f.eab.MaakVerwijderingsEAB(12, QStringLiteral("UNB+UNOA:2+4711:ZZ+x'\nBGM+1++3'\n"));
    // The new note becomes the current one, whereas KopieerEAB leaves the module without an open
    // note.
    EXPECT_EQ(f.eab.HuidigeEAB(), verwijdering);
    // VERZONDEN is null because the deletion itself has yet to be sent, although its source was.
    // The grower number 4711 is not carried over either.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB"),
                       QStringLiteral("NUMMER = %1 and SOORT = '3' and EERSTE_BARCODE = 'AB1000' and LAATSTE_BARCODE = 'AB1001' "
                                      "and AANVOERDATUM = '01.12.2026 06:15' and VESTIGING = 30 and EINDVESTIGING = 30 "
                                      "and VERZONDEN is null and KWEKERNUMMER is null")
                           .arg(verwijdering)),
              1);
    // The text must come back exactly as passed in, line ends included.
    EXPECT_EQ(f.tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(verwijdering)),
              QStringLiteral("UNB+UNOA:2+4711:ZZ+x'\nBGM+1++3'\n"));
}

// The first part checks how the counter becomes four digits, the second how those digits are
// placed in a full message.
TEST(EABKopie, TheDeletionMessageRenewsTheReferenceInUNBAndUNZAndSetsFunctionThree)
{
    // The rows fit two ranges: below 5000 the result is 5000 higher, so 42 gives 5042 and 4999
    // gives 9999; from 5000 on it is 4999 lower, so 5000 gives 0001 and 6000 gives 1001. Leading
    // zeros keep the length at four, and 0000 does not occur.
    const struct {
        int teller;
        const char *deel;
    } tellers[] = {{6000, "1001"}, {42, "5042"}, {4999, "9999"}, {5000, "0001"}};
    for (const auto &t : tellers)
        EXPECT_EQ(VerwijderingsTeller(t.teller), QLatin1String(t.deel)) << t.teller;

    // UNB and UNZ must carry the same interchange reference, so both change together.
    const QString bericht = QStringLiteral("UNA:+.? '\r\n"
                                           "unb+UNOA:2+4711:ZZ+8713783:ZZ+261214:0930+26121409300007++QUB2.10++1++0'\r\n"
                                           "UNH+1+FLOWAV:002:012:EF'\r\n"
                                           "BGM+100++9'\r\n"
                                           "UNT+12+1'\r\n"
                                           "UNZ+1+26121409300007'\r\n");
    // Only the last four digits of the reference are replaced: 26121409300007 becomes
    // 26121409305042. The tag is found in lower case as well and stays as written. In BGM the 9
    // becomes 3, while the message number in UNT, the other segments and the line ends remain the
    // same.
    EXPECT_EQ(VerwijderingsBericht(bericht, QStringLiteral("5042")),
              QStringLiteral("UNA:+.? '\r\n"
                             "unb+UNOA:2+4711:ZZ+8713783:ZZ+261214:0930+26121409305042++QUB2.10++1++0'\r\n"
                             "UNH+1+FLOWAV:002:012:EF'\r\n"
                             "BGM+100++3'\r\n"
                             "UNT+12+1'\r\n"
                             "UNZ+1+26121409305042'\r\n"));
}

// Three transactions separate the cases: 5 is the note's own and goes, 8 was received and is
// released, and 12 belongs to note 13 and must stay untouched. A delete that compared EKT with the
// note number instead of the transaction number would wrongly take the rows of 12.
TEST(EABVerwijderen, DeletingANoteTakesOnlyItsOwnClockTransactionsAndLeavesNoOrphans)
{
    KopieFixture f;
    f.verzondenNota();
    f.sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, EAB) values (1, 1, 12)"));
    // Note 12's own transaction 5, and transaction 12 of another note: its
    // number equals the deleted note's, which must not matter.
    f.ekt(5, 12, QStringLiteral("QX"));
    f.nota(13);
    f.ekt(12, 13, QStringLiteral("QX"));
    // A transaction received from the auction for note 12 is kept, released.
    f.ekt(8, 12, QStringLiteral("mail-1"));
    // Transaction 5 makes this true; the received transaction 8 does not count, as the next test
    // shows with a note that has only such a one.
    ASSERT_TRUE(HeeftEigenEKT(f.fx.dm.sqlConn(), 12));

    VerwijderEABMetKoppelingen(f.fx.dm.sqlConn(), 12, true);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB"), QStringLiteral("NUMMER = 12")), 0);
    for (const char *tabel : {"EAB_PARTIJEN", "KARREN", "BRIEVEN"})
        EXPECT_EQ(f.aantal(QString::fromLatin1(tabel), QStringLiteral("EAB = 12")), 0) << tabel;
    // The lots are gone by now, so their photos and sort codes can only be looked up by the old
    // lot numbers 100 and 101.
    for (const char *tabel : {"EAB_PARTIJ_BEELDEN", "EAB_PARTIJ_SORTEERKODEN"})
        EXPECT_EQ(f.aantal(QString::fromLatin1(tabel), QStringLiteral("PARTIJ in (100, 101)")), 0) << tabel;
    EXPECT_EQ(f.aantal(QStringLiteral("EKT"), QStringLiteral("EAB = 12 or NUMMER = 5")), 0);
    // Released means that the link to the note is null and VERWERKT is back on N; the row and its
    // picture remain.
    EXPECT_EQ(f.aantal(QStringLiteral("EKT"), QStringLiteral("NUMMER = 8 and EAB is null and VERWERKT = 'N'")), 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_BEELDEN"), QStringLiteral("EKT = 8")), 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_BEELDEN"), QStringLiteral("EKT = 5")), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_SORTEERKODEN"), QStringLiteral("EKT = 5")), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_BEELDEN"), QStringLiteral("EKT = 12")), 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_SORTEERKODEN"), QStringLiteral("EKT = 12")), 1);
    // The order line survives with its link emptied. The count names no order, so it relies on the
    // single row inserted above.
    EXPECT_EQ(f.aantal(QStringLiteral("ORDERS_ITEMS"), QStringLiteral("EAB is null")), 1);
}

// With nothing of its own attached, the note can go while transaction 7 and its picture stay
// available.
TEST(EABVerwijderen, ReceivedClockTransactionsAreReleasedNotDeleted)
{
    KopieFixture f;
    f.nota(20);
    f.ekt(7, 20, QStringLiteral("mail-1"));
    ASSERT_FALSE(HeeftEigenEKT(f.fx.dm.sqlConn(), 20));
    VerwijderEABMetKoppelingen(f.fx.dm.sqlConn(), 20, false);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT"), QStringLiteral("NUMMER = 7 and EAB is null and VERWERKT = 'N'")), 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EKT_BEELDEN"), QStringLiteral("EKT = 7")), 1);
}

// Four situations meet here: note 12 with lots stays, 30 without lots goes, 31 without lots stays
// because its SOORT is 3, and lot 400 goes because its note 99 was never created.
TEST(EABVerwijderen, TheCleanUpKeepsDeletionNotesAndTakesOrphanLotsWithTheirRows)
{
    KopieFixture f;
    f.verzondenNota();
    f.nota(30);                                          // no lots: goes
    f.nota(31, QStringLiteral("SOORT"), QStringLiteral("'3'")); // deletion note: stays
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (400, 99, 1)"));
    f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (400, 0, 'S20', '1')"));

    // The result reports how many notes and lots were removed; both must be exactly 1, so a
    // clean-up that also took note 31 or the lots of note 12 would show here.
    const Opruiming op = WezenOpruimen(f.fx.dm.sqlConn());
    EXPECT_EQ(op.eabs, 1);
    EXPECT_EQ(op.partijen, 1);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB"), QStringLiteral("NUMMER in (12, 31)")), 2);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB"), QStringLiteral("NUMMER = 30")), 0);
    // Sort codes hang on the lot, not on the note, so removing lot 400 must take this row along or
    // it would become an orphan itself.
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ = 400")), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = 12")), 2);
}
