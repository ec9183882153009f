// Letter barcodes per auction, sale results linked to delivery notes with
// their totals, clearing the result tables and acknowledgement states.
#include "core/database/dm.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Keeps the long rows of inserts below readable; the text is passed on unchanged, so callers do
// their own quoting.
void sql(testsupport::TestDM &fx, const QString &tekst)
{
    fx.dm.ExecSQL(tekst);
}

} // namespace

TEST(DMResultaten, DeliveryNoteOfALetterBarcodePerAuction)
{
    testsupport::TestDM fx;
    struct Regel {
        const char *tabel;
        const char *kolom;
        const char *barcode;
        int eab;
    };
    // The barcodes are spread over lots and letters, and each row has its own delivery note
    // number, so the result tells which row was found.
    const Regel regels[] = {
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "12345", 11},
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "123", 12}, // stored without leading zeros
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "00042", 20},
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "42", 21},
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "654321", 13},
        {"EAB_PARTIJEN", "BARCODE_IN_GRID", "P-77", 14},
        {"BRIEVEN", "BARCODE", "00999", 15},
        {"BRIEVEN", "BARCODE", "777777", 16},
    };
    // One counter numbers the rows of both tables, which keeps NUMMER unique within each.
    int nummer = 0;
    for (const Regel &r : regels)
        sql(fx, QStringLiteral("insert into %1 (NUMMER, EAB, %2) values (%3, %4, '%5')")
                    .arg(QString::fromLatin1(r.tabel), QString::fromLatin1(r.kolom))
                    .arg(++nummer)
                    .arg(r.eab)
                    .arg(QString::fromLatin1(r.barcode)));

    struct Geval {
        TVeiling veiling;
        const char *barcode;
        int eab;
    };
    // An Aalsmeer barcode is a number of digits closed by a letter. The letter is dropped and the
    // number is first sought padded to five digits, then without the zeros: 42X finds 00042 (note
    // 20) before 42 (note 21). A wrong form gives -1; a well-formed barcode that is not found
    // gives 0. For FloraHolland the first six characters count: 6543210042 finds 654321, and the
    // shorter 12345 is used whole. Plantion uses the barcode as it is. The quote in O'Neil must
    // not break the query, and an empty barcode gives 0.
    const Geval gevallen[] = {
        {TVeiling::Aalsmeer, "12345X", 11},
        {TVeiling::Aalsmeer, "123X", 12},      // 00123 is not there, 123 is
        {TVeiling::Aalsmeer, "42X", 20},       // 00042 comes first
        {TVeiling::Aalsmeer, "999X", 15},      // a letter of the note
        {TVeiling::Aalsmeer, "1234567X", -1},  // seven digits
        {TVeiling::Aalsmeer, "12A45X", -1},
        {TVeiling::Aalsmeer, "X", -1},
        {TVeiling::Aalsmeer, "55555X", 0},
        {TVeiling::FloraHolland, "6543210042", 13},
        {TVeiling::FloraHolland, "7777771", 16},
        {TVeiling::FloraHolland, "12345", 11},
        {TVeiling::Plantion, "P-77", 14},
        {TVeiling::Plantion, "654321", 13},
        {TVeiling::Ai2, "O'Neil", 0},
        {TVeiling::Onbepaald, "", 0},
    };
    // The auction and barcode are added to a failure, as the same barcode can occur under more
    // than one auction.
    for (const Geval &g : gevallen)
        EXPECT_EQ(fx.dm.resultaten().Get_EABVanBarcode(QString::fromLatin1(g.barcode), g.veiling), g.eab)
            << static_cast<int>(g.veiling) << " " << g.barcode;
}

TEST(DMResultaten, SaleResultsAreLinkedToTheirDeliveryNotesWithTheSoldContainers)
{
    struct Geval {
        // With true, linked rows are looked up again as well; with false, the note number decides
        // which rows are taken.
        bool alle;
        const char *eabNummer;
        QList<int> eabNa;      // PTYVWD.EAB of rows 1..6 afterwards (-2: NULL)
        QList<int> fustenNa;   // EAB.FUSTEN_GEVEILD of notes 5 and 7 (-2: NULL)
    };
    // Rows: 1 and 2 (an Aalsmeer barcode) belong to note 5, 3 to note 7 but
    // is linked to 5, 4 to no note, 5 to note 7 but is dated before the first
    // note, 6 to note 7.
    const Geval gevallen[] = {
        {false, "", {5, 5, 5, -1, -2, 7}, {33, 7}},
        {true, "", {5, 5, 7, -1, -2, 7}, {30, 10}},
        {false, "5", {-2, 0, 7, -1, -2, -1}, {-2, 3}},
        {false, " -1 ", {-2, 0, 5, -1, -2, 7}, {-2, 7}},
    };
    for (const Geval &g : gevallen) {
        // Linking changes the rows and the totals, so each case starts from a new database.
        testsupport::TestDM fx;
        // The dates of the notes matter: a sale dated before the oldest note is not linked, which
        // is what row 5 relies on.
        sql(fx, QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT) values (5, '01.03.2024')"));
        sql(fx, QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT) values (7, '02.03.2024')"));
        sql(fx, QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 5, '111111')"));
        sql(fx, QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (2, 5, '00012')"));
        sql(fx, QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (1, 7, '222222')"));
        struct Rij {
            const char *barcode;
            int veiling;
            int fusten;
            const char *eab;
            const char *dagafschrift;
        };
        // The link is text that goes into the insert without quotes, so that "null" becomes a real
        // NULL; the dates bring their own quotes. NULL, 0 and -1 are the three ways in which a row
        // can be without a note.
        const Rij rijen[] = {
            {"1111110001", 2, 10, "null", "'04.03.2024'"},
            {"12X", 1, 20, "0", "'04.03.2024'"},
            {"2222220003", 2, 3, "5", "'04.03.2024'"},
            {"9999990004", 2, 4, "-1", "'04.03.2024'"},
            {"2222220005", 2, 5, "null", "'01.01.2024'"},
            {"2222220006", 2, 7, "-1", "'04.03.2024'"},
        };
        int nummer = 0;
        // The barcode is stored with a blank on either side, so linking works only if the barcode
        // is trimmed before the lookup.
        for (const Rij &r : rijen)
            sql(fx, QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, TRANSACTIE_VEILING, AANTAL_FUSTEN, EAB, DATUM_DAGAFSCHRIFT) "
                                   "values (%1, ' %2 ', %3, %4, %5, %6)")
                        .arg(++nummer)
                        .arg(QString::fromLatin1(r.barcode))
                        .arg(r.veiling)
                        .arg(r.fusten)
                        .arg(QString::fromLatin1(r.eab), QString::fromLatin1(r.dagafschrift)));

        fx.dm.resultaten().PTYVWD_KoppelenAanEAB(g.alle, QString::fromLatin1(g.eabNummer));

        QList<int> eab;
        // NULL is read as -2, because 0 and -1 are values the column itself can hold and the cases
        // tell them apart.
        for (int rij = 1; rij <= 6; ++rij)
            eab << fx.dm.Get_IntValue(QStringLiteral("select coalesce(EAB, -2) from PTYVWD where NUMMER = %1").arg(rij));
        QList<int> fusten;
        // A note without a total must be told from a note with 0 containers sold, hence -2 here
        // too.
        for (int nota : {5, 7})
            fusten << fx.dm.Get_IntValue(QStringLiteral("select coalesce(FUSTEN_GEVEILD, -2) from EAB where NUMMER = %1").arg(nota));
        EXPECT_EQ(eab, g.eabNa) << g.alle << " '" << g.eabNummer << "'";
        EXPECT_EQ(fusten, g.fustenNa) << g.alle << " '" << g.eabNummer << "'";
    }
}

TEST(DMResultaten, LinkingTheRowsOfANoteThatIsNoNumberStopsTheActionWithItsReason)
{
    testsupport::TestDM fx;
    // The refusal ends the action before its last statement, so runGuarded gives false. The true
    // returned inside would show that linking had gone on with the text.
    EXPECT_FALSE(platform::runGuarded([&] {
        // The note number arrives as text and has to be a whole number, with blanks around it
        // allowed as in the case " -1 " above. Anything else must be refused before a row is
        // selected with it.
        fx.dm.resultaten().PTYVWD_KoppelenAanEAB(false, QStringLiteral("5) or (1=1"));
        return true;
    }));
    // The reason must reach the user as one error message that quotes the text as it was given.
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error),
              QStringList{QStringLiteral("De veilresultaten zijn niet gekoppeld: '5) or (1=1' is geen EAB-nummer.")});
}

TEST(DMResultaten, TotalsAndSortCodesOfOneMessageOrAll)
{
    testsupport::TestDM fx;
    // Lot 1 and 3 of message M1 (lot 3 without transaction lines), lot 2 of M2.
    sql(fx, QStringLiteral("insert into PTYVWD (NUMMER, BERICHT, FUSTINHOUD, S1, S1_WAARDE, S4, S4_WAARDE) values (1, 'M1', 10, 'S20', '060', 'L11', '1')"));
    // The message name holds a quote, doubled here for SQL. This lot belongs to another message
    // than the other two and must stay untouched until all messages are updated.
    sql(fx, QStringLiteral("insert into PTYVWD (NUMMER, BERICHT, FUSTINHOUD, S1, S1_WAARDE) values (2, 'M''2', 5, 'S20', '070')"));
    // The pieces and the price are filled in beforehand, so the check can show that a lot without
    // transaction lines has its old totals cleared.
    sql(fx, QStringLiteral("insert into PTYVWD (NUMMER, BERICHT, FUSTINHOUD, AANTAL_STUKS, GEM_STUKSPRIJS) values (3, 'M1', 10, 0, 9.99)"));
    sql(fx, QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS) values (1, 1, 2, 0.25)"));
    sql(fx, QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS) values (1, 2, 3, 0.30)"));
    sql(fx, QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS) values (2, 1, 4, 0.50)"));

    // Puts the four totals in one text, containers, pieces, amount and price per piece, with a
    // dash for NULL. The casts set the number of decimals, so that the texts can be compared
    // exactly.
    const auto totalen = [&fx](int lot) {
        return fx.dm.Get_StrValue(QStringLiteral(
            "select coalesce(cast(AANTAL_FUSTEN as varchar(20)), '-') || '|' || coalesce(cast(AANTAL_STUKS as varchar(20)), '-') "
            "|| '|' || coalesce(cast(cast(TOTAALBEDRAG as numeric(9,2)) as varchar(20)), '-') "
            "|| '|' || coalesce(cast(cast(GEM_STUKSPRIJS as numeric(9,3)) as varchar(20)), '-') "
            "from PTYVWD where NUMMER = %1").arg(lot));
    };
    // Gives one group per transaction line, with a dash for each column that is NULL. The list has
    // no order of its own, which does no harm here because the lines of a lot get the same codes.
    const auto sorteerkoden = [&fx](int lot) {
        return fx.dm.Get_StrValue(QStringLiteral(
            "select list(coalesce(S1, '-') || coalesce(S1_WAARDE, '-') || coalesce(S4, '-') || coalesce(S4_WAARDE, '-')) "
            "from PTYVWD_LIN where PTYVWD = %1").arg(lot));
    };

    fx.dm.resultaten().PTYVWD_TotalenBijwerken(QStringLiteral("M1"));
    fx.dm.resultaten().PTYVWD_SorteerkodenBijwerken(QStringLiteral("M1"));
    // 5 containers of 10: 50 pieces; (2 x 0.25 + 3 x 0.30) x 10 = 14.00; 0.28 a piece.
    EXPECT_EQ(totalen(1), QStringLiteral("5|50|14.00|0.280"));
    // Lot 3 belongs to the message but has no lines: all four totals become NULL, also the 0
    // pieces and the price of 9.99 it started with.
    EXPECT_EQ(totalen(3), QStringLiteral("-|-|-|-"));
    // Lot 2 does have a line, so dashes here prove that the update kept to message M1.
    EXPECT_EQ(totalen(2), QStringLiteral("-|-|-|-"));
    // The lot's codes are copied to each of its lines: S20, 060, L11 and 1 run together, twice
    // because lot 1 has two lines.
    EXPECT_EQ(sorteerkoden(1), QStringLiteral("S20060L111,S20060L111"));
    EXPECT_EQ(sorteerkoden(2), QStringLiteral("----"));

    // An empty message name means all messages. Lot 2 then gets 4 containers of 5, which is 20
    // pieces, an amount of 4 x 0.50 x 5 = 10.00 and a price of 10.00 / 20 = 0.500.
    fx.dm.resultaten().PTYVWD_TotalenBijwerken(QString());
    fx.dm.resultaten().PTYVWD_SorteerkodenBijwerken(QString());
    EXPECT_EQ(totalen(2), QStringLiteral("4|20|10.00|0.500"));
    // The lot has no S4, so those two columns stay NULL on its line.
    EXPECT_EQ(sorteerkoden(2), QStringLiteral("S20070--"));
}

TEST(DMResultaten, ClearingTheOverviewsEmptiesEveryResultTable)
{
    testsupport::TestDM fx;
    // Each of these tables has two detail tables, named by adding _KENMERKEN and _LIN. The detail
    // tables refer to their lot by a column called PTYVWD, whichever main table they belong to.
    const QStringList metNummer = {QStringLiteral("PTYVWD"), QStringLiteral("PVWEDI"), QStringLiteral("PTYVWD_CORR")};
    for (const QString &tabel : metNummer) {
        sql(fx, QStringLiteral("insert into %1 (NUMMER) values (1)").arg(tabel));
        sql(fx, QStringLiteral("insert into %1_KENMERKEN (PTYVWD, KENMERK) values (1, 'S20')").arg(tabel));
        sql(fx, QStringLiteral("insert into %1_LIN (PTYVWD, VOLGNUMMER) values (1, 1)").arg(tabel));
    }
    // One call has to empty the main tables and their details; a row in every table beforehand
    // makes a forgotten one visible.
    fx.dm.resultaten().OverzichtTabellenLegen();
    // The empty suffix stands for the main table itself, so the two loops check 3 x 3 = 9 tables.
    for (const QString &tabel : metNummer)
        for (const QString &deel : {QString(), QStringLiteral("_KENMERKEN"), QStringLiteral("_LIN")})
            EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from ") + tabel + deel), 0) << tabel.toStdString() << deel.toStdString();
}

TEST(DMResultaten, AcknowledgementStatusOfAMail)
{
    testsupport::TestDM fx;
    struct Aperak {
        int nummer;
        const char *mail;
        const char *type;
        const char *partij;
        int foutType; // 0: no error lines
    };
    // The message type decides first, and for type 963 the type of the error line decides further.
    // Mail "fout" has two acknowledgements with different lots and error types, so the outcome
    // shows which one was used.
    const Aperak aperaks[] = {
        {1, "ok", "962", "A1", 0},
        {2, "waarschuwing", "963", "B2", 1},
        {3, "verwerkt", "963", "C3", 2},
        {4, "fout", "963", "D4", 3},
        {5, "fout", "963", "D5", 2}, // the newest acknowledgement of the mail counts
        {6, "zonderregels", "963", "E6", 0},
        {7, "vreemd", "999", "F7", 0},
        {8, "O'Neil", "962", "G8", 0},
    };
    // The quote in a mail name is doubled for the insert; the lookup below gets the name
    // undoubled.
    for (const Aperak &a : aperaks) {
        sql(fx, QStringLiteral("insert into APERAK (NUMMER, MAIL_ID, BERICHTTYPE, PARTIJ) values (%1, '%2', '%3', '%4')")
                    .arg(a.nummer)
                    .arg(QString::fromLatin1(a.mail).replace(u'\'', QStringLiteral("''")), QString::fromLatin1(a.type),
                         QString::fromLatin1(a.partij)));
        // Type 0 leaves the error lines out altogether, which is a different case from a line with
        // an unknown type.
        if (a.foutType > 0)
            sql(fx, QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER, FOUTTYPE) values (%1, 1, %2)").arg(a.nummer).arg(a.foutType));
    }

    struct Geval {
        const char *mail;
        TAperakStatus status;
        const char *partij;
    };
    // Type 962 is OK without looking at error lines. Type 963 gives a warning for error types 1
    // and 2, but is unknown when there are no lines to judge by, as is any other message type,
    // here 999. For "fout" number 5 is taken over number 4, so the lot is D5 and the status
    // follows from error type 2. The lot is given even when the status is unknown.
    const Geval gevallen[] = {
        {"geen", TAperakStatus::asGeen, ""},
        {"ok", TAperakStatus::asOK, "A1"},
        {"waarschuwing", TAperakStatus::asWaarschuwing, "B2"},
        {"verwerkt", TAperakStatus::asWaarschuwing, "C3"},
        {"fout", TAperakStatus::asWaarschuwing, "D5"},
        {"zonderregels", TAperakStatus::asOnbekend, "E6"},
        {"vreemd", TAperakStatus::asOnbekend, "F7"},
        {"O'Neil", TAperakStatus::asOK, "G8"},
    };
    for (const Geval &g : gevallen) {
        // Starts with a leftover value to show that the call always sets the lot: for the mail
        // without an acknowledgement it must come back empty.
        QString partij = QStringLiteral("vorige");
        EXPECT_EQ(fx.dm.resultaten().Get_AperakStatusVanMail(QString::fromLatin1(g.mail), partij), g.status) << g.mail;
        EXPECT_EQ(partij, QString::fromLatin1(g.partij)) << g.mail;
    }
}
