// The maintenance actions of the result overviews, the lot correction window
// and the re-read dialog, on results stored by the real reader.
#include "core/mail/mailbericht.h"
#include "messaging/forms/frmedi_lezen.h"
#include "messaging/inbox/postvak.h"
#include "orders/results/dmoverzichten.h"
#include "orders/forms/results/frmcorrigeerpartij.h"
#include "orders/forms/results/frmherlezen.h"
#include "orders/results/herlezen.h"
#include "orders/forms/results/overzichtvragen.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "tests/orders/opbrengstfixture.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/windows/overzichtenvenster.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>

using namespace orders;

// Copies are judged on barcode, day and auction together, and one run takes away the lowest number
// of such a group. Starting from 0, 100, 200, 300 and 400, the first run leaves 100, 200, 300 and
// 400 and the second 200, 300 and 400. Lot 200 then has no twin left, so the third run finds
// nothing.
TEST(OverzichtActies, DuplicatedBarcodesGoOneAtATimePerDayAndAuction)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    // The number of the original is kept as the base for the copies and for the checks, so the
    // test does not depend on which numbers the reader gave out.
    const int eerste = o.getal(QStringLiteral("select min(NUMMER) from PTYVWD where BARCODE = 'DEF456D'"));
    // Two copies on the same day at the same auction; one on the next day and one at another auction are no duplicates.
    const std::pair<int, const char *> kopieen[] = {
        {100, "DATUM_TRANSACTIE, TRANSACTIE_VEILING"},
        {200, "DATUM_TRANSACTIE, TRANSACTIE_VEILING"},
        {300, "dateadd(1 day to DATUM_TRANSACTIE), TRANSACTIE_VEILING"},
        {400, "DATUM_TRANSACTIE, coalesce(TRANSACTIE_VEILING, 0) + 1"},
    };
    // The second part of each pair is SQL that runs inside the select, so a copy can shift the day
    // or the auction in the database itself. The coalesce gives copy 400 a different auction even
    // where the original has a null, since null + 1 would stay null.
    for (const auto &[plus, kolommen] : kopieen)
        o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING) "
                             "select NUMMER + %1, BARCODE, PRODUCT, %2 from PTYVWD where NUMMER = %3")
                  .arg(plus)
                  .arg(QLatin1String(kolommen))
                  .arg(eerste));
    // Shows each lot as its distance from the original, so 0 is the original and 100 to 400 are
    // the copies.
    const QString nummers = QStringLiteral("select NUMMER - %1 from PTYVWD where BARCODE = 'DEF456D' order by 1").arg(eerste);
    ASSERT_EQ(o.kolom(nummers), (QStringList{"0", "100", "200", "300", "400"}));
    // Without transactions to begin with, the later check that they went along with the lot would
    // pass on an empty table and prove nothing.
    ASSERT_GT(o.getal(QStringLiteral("select count(*) from PTYVWD_LIN where PTYVWD = %1").arg(eerste)), 0);

    // The road asks through the answerer it is handed and tells nothing: the window shows what it returns.
    EXPECT_EQ(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs),
              QStringLiteral("Opbrengstgegevens zijn gecorrigeerd. De volgende 1 partijgegevens zijn verwijderd: DEF456D, "));
    // Only the original is gone: 100 now heads the group of two, and 300 and 400 are untouched
    // because their day or auction differs.
    EXPECT_EQ(o.kolom(nummers), (QStringList{"100", "200", "300", "400"}));
    EXPECT_EQ(o.fx.dialogs.texts(), QStringList{QStringLiteral("De volgende barcoden zijn dubbel aanwezig: \nDEF456D,\nMet deze functie "
                                                               "worden deze partijregels verwijderd. Functie uitvoeren?")});
    // The deleted lot takes its transactions and features along.
    for (const char *tabel : {"PTYVWD_LIN", "PTYVWD_KENMERKEN"})
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from %1 where PTYVWD = %2").arg(QLatin1String(tabel)).arg(eerste)), 0)
            << tabel;

    // A scripted answer goes before the default Yes and is used up by one question. The declined
    // run therefore returns an empty text and keeps four lots, while the next run falls back on
    // Yes and removes lot 100.
    o.fx.dialogs.answerCancel();
    EXPECT_EQ(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs), QString());
    EXPECT_EQ(o.kolom(nummers).size(), 4);
    EXPECT_TRUE(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs).startsWith(QStringLiteral("Opbrengstgegevens zijn gecorrigeerd.")));
    EXPECT_EQ(o.kolom(nummers), (QStringList{"200", "300", "400"}));
    // The record of earlier questions is emptied here, so that the last check sees just what the
    // third run asked.
    o.fx.dialogs.clear();
    EXPECT_EQ(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs), QStringLiteral("Er zijn geen dubbele partijen gevonden."));
    EXPECT_TRUE(o.fx.dialogs.questions().empty());
}

// Lots without a barcode (an auction that gives none, an auction number the
// program does not know) are different lots, never copies of one another:
// the action leaves them alone and tells only what it removed.
TEST(OverzichtActies, LotsWithoutABarcodeAreNoCopiesOfOneAnother)
{
    // Null, empty and blank barcodes have to behave alike. The last case sets two lots without a
    // barcode beside a real copy, so it also shows that the action passes over them and still does
    // its work, and that its count stays at 1.
    const struct {
        const char *naam;
        const char *barcode; // of the two lots of one day and auction; nullptr: NULL
        bool echteKopie;     // besides them a second copy of lot DEF456D
        QString melding;
    } gevallen[] = {
        {"zonder barcode", nullptr, false, QStringLiteral("Er zijn geen dubbele partijen gevonden.")},
        {"lege barcode", "", false, QStringLiteral("Er zijn geen dubbele partijen gevonden.")},
        {"blanco barcode", "   ", false, QStringLiteral("Er zijn geen dubbele partijen gevonden.")},
        {"naast een echte kopie", nullptr, true,
         QStringLiteral("Opbrengstgegevens zijn gecorrigeerd. De volgende 1 partijgegevens zijn verwijderd: DEF456D, ")},
    };
    // A new set of results is built for each case, because the last one removes a lot.
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opbrengsten o;
        o.leesDriePartijen();
        o.fx.dialogs.clear();
        o.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        const int eerste = o.getal(QStringLiteral("select min(NUMMER) from PTYVWD where BARCODE = 'DEF456D'"));
        // Both lots take product, day and auction from the original, so nothing but the missing
        // barcode can keep them from being seen as copies. The barcode is put in as a quoted text
        // or as the bare word null, as the two are different values to the database.
        for (const int plus : {100, 200})
            o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING) "
                                 "select NUMMER + %1, %2, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING from PTYVWD where NUMMER = %3")
                      .arg(plus)
                      .arg(g.barcode ? QStringLiteral("'%1'").arg(QLatin1String(g.barcode)) : QStringLiteral("null"))
                      .arg(eerste));
        if (g.echteKopie)
            o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING) "
                                 "select NUMMER + 300, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING from PTYVWD where NUMMER = %1")
                      .arg(eerste));
        // Follows the two lots by number, since a null barcode cannot be found with an equals sign
        // in SQL.
        const QString zonder = QStringLiteral("select NUMMER - %1 from PTYVWD where NUMMER in (%2, %3) order by 1")
                                   .arg(eerste)
                                   .arg(eerste + 100)
                                   .arg(eerste + 200);

        EXPECT_EQ(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs), g.melding);
        EXPECT_EQ(o.kolom(zonder), (QStringList{"100", "200"}));
        // Holds in each of the four cases by a different way: three start with a single DEF456D
        // and lose nothing, the fourth starts with two and loses one.
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where BARCODE = 'DEF456D'")), 1);
        // Nothing to remove is nothing to ask about.
        EXPECT_EQ(o.fx.dialogs.questions().empty(), !g.echteKopie);
    }
}

// The same lot read twice with a correction read in between: only the
// older copy carries the correction. Removing that copy hands the correction
// (and the grower's handling of it) to the copy kept, and the note counts its
// auctioned packages once again.
TEST(OverzichtActies, ARemovedDuplicateHandsItsCorrectionToTheCopyKept)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    const int eerste = o.getal(QStringLiteral("select min(NUMMER) from PTYVWD where BARCODE = 'DEF456D'"));
    // This note is the row whose package total has to follow when one of its lots goes.
    o.sql(QStringLiteral("insert into EAB (NUMMER) values (900)"));
    // The correction is set on the original before the copy is made, and the original is the one
    // to be removed, having the lowest number.
    o.sql(QStringLiteral("update PTYVWD set EAB = 900, AANTAL_FUSTEN = 7, CORRECTIE = 77, GECORRIGEERD = 'J' where NUMMER = %1").arg(eerste));
    // CORRECTIE and GECORRIGEERD are left out of the column list, so the copy starts without a
    // correction. EAB and AANTAL_FUSTEN are taken over, so both lots count for note 900.
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, EAB, AANTAL_FUSTEN) "
                         "select NUMMER + 100, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, EAB, AANTAL_FUSTEN "
                         "from PTYVWD where NUMMER = %1").arg(eerste));
    // The total as it stands with the lot counted twice: 7 + 7 = 14.
    o.sql(QStringLiteral("update EAB set FUSTEN_GEVEILD = 14 where NUMMER = 900"));

    EXPECT_FALSE(DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs).isEmpty());
    // One row in the result proves that one lot is left, and 100 that it is the copy. In SQL a
    // null in a concatenation makes the whole text null, so the full text also proves that both
    // correction columns were filled.
    EXPECT_EQ(o.kolom(QStringLiteral("select (NUMMER - %1) || '|' || CORRECTIE || '|' || GECORRIGEERD from PTYVWD "
                                     "where BARCODE = 'DEF456D'").arg(eerste)),
              QStringList{QStringLiteral("100|77|J")});
    // From 14 the total falls back to 7, the packages of the lot that was kept.
    EXPECT_EQ(o.getal(QStringLiteral("select FUSTEN_GEVEILD from EAB where NUMMER = 900")), 7);
}

// The description of the delivery note goes before that of the code list, and a lot that already
// has a description is left alone.
TEST(OverzichtActies, DescriptionsFromTheNoteOrTheCodeLists)
{
    Opbrengsten o;
    o.leesDriePartijen();
    // Emptied first, so that a description found later was put there by the action and not by the
    // reader.
    o.sql(QStringLiteral("update PTYVWD set PTYVWD_PRODUCTOMSCHRIJVING = NULL"));
    o.sql(QStringLiteral("update PTYVWD set PTYVWD_PRODUCTOMSCHRIJVING = 'Eigen' where BARCODE = 'GHI789E'"));
    // The note keeps the barcode in two parts: ABC123 with letter C is the lot stored as ABC123C.
    o.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, BARCODE_IN_GRID, VOLGLETTER, OMSCHRIJVING) values (1, 'ABC123', 'C', "
                         "'Avalanche lang')"));
    // A product the code lists do not know keeps waiting for its name: no placeholder is stored.
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT) values (999, 'ZZZ999Z', 999999)"));
    // Two of the four lots are filled: ABC123C from the note and DEF456D from the code list.
    // GHI789E keeps 'Eigen', and ZZZ999Z stays null and is not counted.
    EXPECT_EQ(OmschrijvingenVullen(o.fx.dm, o.vbn, o.fx.dialogs), 2);
    EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("2 omschrijvingen gevuld."));
    EXPECT_EQ(o.kolom(QStringLiteral("select PTYVWD_PRODUCTOMSCHRIJVING from PTYVWD order by BARCODE")),
              (QStringList{"Avalanche lang", "Rosa grootbloemig Red Naomi!.", "Eigen", "NULL"}));
}

// Figures move from statement rows to lots on product, calendar day and auction. A wrong match on
// any of the three would show as a lot that lost its marker figures.
TEST(OverzichtActies, DayStatisticsGoToTheLotsOfThatDayAndAuction)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("dagsta.edi"));
    // These values are markers: a lot that still shows 7 and 0.7 afterwards was not touched by the
    // action.
    o.sql(QStringLiteral("update PTYVWD set VEILING_VERKOCHT = 7, VEILING_GEMPRIJS = 0.7"));
    // Declining returns false, and the three lots still carry the marker.
    o.fx.dialogs.answerCancel();
    EXPECT_FALSE(DagstaatKoppelen(o.fx.dm, o.fx.dialogs));
    EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where VEILING_VERKOCHT = 7")), 3);

    // The lot of that product and day carries a time of day; a copy of it sold at another auction keeps its own figures.
    const int eerste = o.getal(QStringLiteral("select min(NUMMER) from PTYVWD"));
    // 630 minutes put the transaction at 10:30. The cast to date first drops any time already
    // there. A match on the full timestamp would now miss this lot, so linking has to compare
    // days.
    o.sql(QStringLiteral("update PTYVWD set DATUM_TRANSACTIE = dateadd(630 minute to cast(DATUM_TRANSACTIE as date)) "
                         "where NUMMER = %1").arg(eerste));
    // Same product and same day, but an auction number 100 higher: this copy goes wrong as soon as
    // the auction is left out of the match. Its barcode sorts last in the final list.
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, VEILING_VERKOCHT, "
                         "VEILING_GEMPRIJS) select NUMMER + 100, 'ZZZ999Z', PRODUCT, DATUM_TRANSACTIE, "
                         "coalesce(TRANSACTIE_VEILING, 0) + 100, 7, 0.7 from PTYVWD where NUMMER = %1").arg(eerste));
    // A product the grower did not send that day.
    o.sql(QStringLiteral("insert into DAGSTAAT (BERICHT, VOLGNUMMER, DATUM, GEMPRIJS, AANTALVERK, PRO_KODE, VEILING) "
                         "values ('ANDER', 1, '2026-03-15', 1.5, 100, 999999, 1)"));
    o.fx.dialogs.answerOk();
    // A statement row counts as linked only when a lot of its product, day and auction took its figures.
    const QString metPartij = QStringLiteral("select count(*) from DAGSTAAT D where %1 exists (select 1 from PTYVWD P where "
                                             "P.PRODUCT = D.PRO_KODE and cast(P.DATUM_TRANSACTIE as date) = cast(D.DATUM as date) "
                                             "and P.TRANSACTIE_VEILING is not distinct from D.VEILING)");
    const int gekoppeld = o.getal(metPartij.arg(QString()));
    const int zonderPartij = o.getal(metPartij.arg(QStringLiteral("not")));
    // Both groups must hold rows, otherwise one of the two numbers in the message would be tested
    // on zero alone.
    ASSERT_GT(gekoppeld, 0);
    ASSERT_GT(zonderPartij, 0);
    EXPECT_TRUE(DagstaatKoppelen(o.fx.dm, o.fx.dialogs));
    // The counts are of statement rows, not of lots changed.
    EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("%1 dagstaatregels gekoppeld.\r%2 dagstaatregels horen bij geen partij.\r"
                                                          "Klaar. Ververs het overzicht om het resultaat te zien...")
                                               .arg(gekoppeld)
                                               .arg(zonderPartij));
    // Product 104935 on 15 March: the last statement of that product and day wins; the lot of the 17th keeps its own.
    EXPECT_EQ(o.kolom(QStringLiteral("select VEILING_VERKOCHT || ' ' || VEILING_GEMPRIJS from PTYVWD order by BARCODE")),
              (QStringList{o.kolom(QStringLiteral("select AANTALVERK || ' ' || GEMPRIJS from DAGSTAAT where PRO_KODE = 104935 "
                                                  "and VEILING = (select TRANSACTIE_VEILING from PTYVWD where BARCODE = "
                                                  "'ABC123C') order by BERICHT desc, VOLGNUMMER desc"))
                               .first(),
                           "7 0.7000", "7 0.7000", "7 0.7000"}));
}

// Wiping needs a Yes on the first question and an OK on the second; a refusal at either point
// leaves the lots and their transactions in place.
TEST(OverzichtActies, WipingAllResultsAsksTwice)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("dagsta.edi"));
    struct Geval {
        QList<platform::Answer> antwoorden;
        bool gewist;
    };
    // The three cases run on the same results, so the one that wipes has to stay last: after it
    // there is nothing left for a refusal to keep.
    const Geval gevallen[] = {
        {{platform::Answer::No}, false},
        {{platform::Answer::Yes, platform::Answer::Cancel}, false},
        {{platform::Answer::Yes, platform::Answer::Ok}, true},
    };
    for (const Geval &g : gevallen) {
        // Answers are queued in the order in which the questions come. After a No there is no
        // second question, so that case queues just one.
        for (platform::Answer a : g.antwoorden)
            o.fx.dialogs.answer(a);
        EXPECT_EQ(AllePartijenVerwijderen(o.fx.dm, o.fx.dialogs), g.gewist);
        // Compares "the table is empty" with the expected outcome, so one line checks the refusals
        // and the wipe alike.
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD")) == 0, g.gewist);
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD_LIN")) == 0, g.gewist);
    }
    // The day statements are outside what is wiped, although they were read along with the lots.
    EXPECT_GT(o.getal(QStringLiteral("select count(*) from DAGSTAAT")), 0);
}

// A refusal comes first and a consent second, on the same lot, so the second call also shows that
// the refusal had left it in place.
TEST(OverzichtActies, DeletingOneLotTakesAllItsRows)
{
    Opbrengsten o;
    o.leesDriePartijen();
    const int nummer = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'DEF456D'"));
    o.fx.dialogs.answerCancel();
    EXPECT_FALSE(PartijVerwijderen(o.fx.dm, o.fx.dialogs, nummer, QStringLiteral("DEF456D")));
    EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("Partij DEF456D verwijderen ?"));
    o.fx.dialogs.answerYes();
    EXPECT_TRUE(PartijVerwijderen(o.fx.dm, o.fx.dialogs, nummer, QStringLiteral("DEF456D")));
    // The lot number is looked for in the lot table and in the two tables that refer to it, so no
    // transaction or feature may stay behind for a lot that no longer exists.
    for (const char *sql : {"select count(*) from PTYVWD where NUMMER = %1", "select count(*) from PTYVWD_LIN where PTYVWD = %1",
                            "select count(*) from PTYVWD_KENMERKEN where PTYVWD = %1"})
        EXPECT_EQ(o.getal(QString::fromLatin1(sql).arg(nummer)), 0) << sql;
}

// The overviews' actions ask in the window before anything changes: each
// question is asked there, and the action goes on only after the answers
// that agree; otherwise the results stay as they were.
TEST(OverzichtActies, TheirQuestionsAreAskedByTheWindowBeforeAnythingChanges)
{
    using platform::Answer;
    using Kind = testsupport::ScriptedDialogs::Kind;
    // The four actions are brought under one signature that answers whether the action went on.
    // Three return that themselves. The duplicate action returns a text, empty when it was
    // declined; its message about finding no duplicates is not empty either, so the results need a
    // real copy for this to mean anything.
    const auto dagstaat = [](Opbrengsten &o) { return DagstaatKoppelen(o.fx.dm, o.fx.dialogs); };
    const auto alles = [](Opbrengsten &o) { return AllePartijenVerwijderen(o.fx.dm, o.fx.dialogs); };
    const auto dubbel = [](Opbrengsten &o) { return !DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs).isEmpty(); };
    const auto partij = [](Opbrengsten &o) {
        return PartijVerwijderen(o.fx.dm, o.fx.dialogs, o.getal(QStringLiteral("select min(NUMMER) from PTYVWD where BARCODE = 'GHI789E'")),
                                 QStringLiteral("GHI789E"));
    };
    // The number of questions is stated apart from the answers and checked against what was asked,
    // so a question too many or too few shows up even when the outcome is right.
    const struct {
        const char *naam;
        std::function<bool(Opbrengsten &)> actie; // true when it went on
        std::vector<Answer> antwoorden;
        qsizetype vragen;
        bool doorgegaan;
    } gevallen[] = {
        {"dagstaat, OK", dagstaat, {Answer::Ok}, 1, true},
        {"dagstaat, Annuleren", dagstaat, {Answer::Cancel}, 1, false},
        {"alles, Ja, OK", alles, {Answer::Yes, Answer::Ok}, 2, true},
        {"alles, Ja, Annuleren", alles, {Answer::Yes, Answer::Cancel}, 2, false},
        {"alles, Nee", alles, {Answer::No}, 1, false},
        {"dubbel, Ja", dubbel, {Answer::Yes}, 1, true},
        {"dubbel, Annuleren", dubbel, {Answer::Cancel}, 1, false},
        {"partij, Ja", partij, {Answer::Yes}, 1, true},
        {"partij, Annuleren", partij, {Answer::Cancel}, 1, false},
    };
    // Each case gets its own results, since an action that goes on leaves them changed.
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opbrengsten o;
        o.leesDriePartijen();
        o.leesFixture(QStringLiteral("dagsta.edi"));
        // Gives the existing lots a figure that linking the statements will replace. The copy
        // inserted next does not get it, as its column list leaves it out.
        o.sql(QStringLiteral("update PTYVWD set VEILING_VERKOCHT = 7"));
        o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING) select NUMMER + 100, "
                             "BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING from PTYVWD where BARCODE = 'DEF456D'"));
        // One text that changes with each of the four actions. It starts as 4/21: three lots with
        // 7 and a copy without a figure, which coalesce counts as 0. Deleting lot GHI789E makes it
        // 3/14, linking alters the sum, and on an emptied table the sum is null and so is the
        // whole text.
        const QString stand = QStringLiteral("select count(*) || '/' || sum(coalesce(VEILING_VERKOCHT, 0)) from PTYVWD");
        const QStringList voor = o.kolom(stand);
        o.fx.dialogs.clear();
        for (const Answer antwoord : g.antwoorden)
            o.fx.dialogs.answer(antwoord);
        EXPECT_EQ(g.actie(o), g.doorgegaan);
        // Counts questions alone, because the closing messages of an action are recorded in the
        // same list of texts.
        EXPECT_EQ(o.fx.dialogs.texts(Kind::Ask).size(), g.vragen) << o.fx.dialogs.texts().join(u'|').toStdString();
        // An answer left over would mean that the action stopped before a question the case
        // expects.
        EXPECT_EQ(o.fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(o.kolom(stand) != voor, g.doorgegaan);
    }
}

// A statement that fails half-way through an action leaves every row as it was.
TEST(OverzichtActies, AFailureHalfWayLeavesEverythingAsBefore)
{
    Opbrengsten o;
    o.leesDriePartijen();
    const int nummer = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'DEF456D'"));
    // Doubles the three lots, so the duplicate action has three groups to work through and can
    // fail after part of its work is done.
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING) "
                         "select NUMMER + 100, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING from PTYVWD"));
    o.sql(QStringLiteral("create exception E_GEWEIGERD 'geweigerd'"));
    // The refusal comes from the database itself, in the middle of the action: the trigger raises
    // its exception before a lot with barcode GHI789E is deleted, and lets other lots go.
    o.sql(QStringLiteral("create trigger T_GEWEIGERD for PTYVWD before delete as begin "
                         "if (old.BARCODE = 'GHI789E') then exception E_GEWEIGERD; end"));
    // Puts the counts of the three tables in one text, so rows lost from a dependent table show up
    // as well. RDB$DATABASE is Firebird's system table with a single row, used here to select one
    // line.
    const QString stand = QStringLiteral("select (select count(*) from PTYVWD) || '/' || (select count(*) from PTYVWD_LIN) || '/' "
                                         "|| (select count(*) from PTYVWD_KENMERKEN) from RDB$DATABASE");
    const QString voor = o.kolom(stand).first();
    const std::pair<const char *, std::function<void()>> acties[] = {
        {"een partij", [&] {
             PartijVerwijderen(o.fx.dm, o.fx.dialogs, o.getal(QStringLiteral("select min(NUMMER) from PTYVWD where BARCODE = 'GHI789E'")),
                               QStringLiteral("GHI789E"));
         }},
        // Three duplicated barcodes: the lots before the refused one were already deleted.
        {"dubbele barcodes", [&] { DubbeleBarcodesCorrigeren(o.fx.dm, o.fx.dialogs); }},
    };
    for (const auto &[naam, actie] : acties) {
        o.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        // The failure has to reach the caller. An action that swallowed it would leave the grower
        // thinking that the lots were gone.
        EXPECT_ANY_THROW(actie()) << naam;
        EXPECT_EQ(o.kolom(stand).first(), voor) << naam;
    }
    // The counts alone could hide a swap, so lot DEF456D is also looked up by its own number: it
    // belongs to a group handled before the refusal and must be back.
    EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where NUMMER = %1").arg(nummer)), 1);
}

// A field is marked when the correction has a value that differs from the lot. A null in the
// correction gives no mark.
TEST(CorrigeerPartij, TheCorrectionIsShownAndTheDifferencesMarked)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("ptyvwd_correctie.edi"));
    // Sets up three outcomes: FUSTINHOUD and S1_WAARDE get another value, S2_WAARDE becomes null,
    // and FUSTCODE is left as it was read and serves as the equal one.
    o.sql(QStringLiteral("update PTYVWD_CORR set FUSTINHOUD = 20, S2_WAARDE = NULL, S1_WAARDE = '999'"));
    const int gecorrigeerd = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'ABC123C'"));
    // The window can show a correction only if the lot points to one, so this is settled before
    // the window is built.
    ASSERT_GT(o.getal(QStringLiteral("select CORRECTIE from PTYVWD where NUMMER = %1").arg(gecorrigeerd)), 0);
    {
        // Lives in its own block, so this window is gone before the one for the next lot is
        // opened.
        TfrmCorrigeerPartij venster(nullptr, m.modules.dm, m.modules.vbn, m.modules.dialogs, gecorrigeerd);
        EXPECT_EQ(venster.windowTitle(), QStringLiteral("Partijgegevens Corrigeren"));
        EXPECT_TRUE(venster.Gemarkeerd(QStringLiteral("FUSTINHOUD")));
        EXPECT_FALSE(venster.Gemarkeerd(QStringLiteral("FUSTCODE")));
        EXPECT_TRUE(venster.Gemarkeerd(QStringLiteral("S1_WAARDE")));
        EXPECT_FALSE(venster.Gemarkeerd(QStringLiteral("S2_WAARDE")));
        // isHidden is asked instead of isVisible because the window is never shown: a child of an
        // unshown window is not visible, whatever was set on the panel itself.
        for (QWidget *paneel : venster.CorrectiePanelen)
            EXPECT_FALSE(paneel->isHidden());
        EXPECT_EQ(venster.cdsTransactieCorrecties->recordCount(), 1);
    }
    // This lot has no correction: the panels are hidden and FUSTINHOUD, marked in the first
    // window, is not marked here.
    const int zonder = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'DEF456D'"));
    TfrmCorrigeerPartij venster(nullptr, m.modules.dm, m.modules.vbn, m.modules.dialogs, zonder);
    for (QWidget *paneel : venster.CorrectiePanelen)
        EXPECT_TRUE(paneel->isHidden());
    EXPECT_FALSE(venster.Gemarkeerd(QStringLiteral("FUSTINHOUD")));
}

// A change to a transaction is in the database as soon as it is posted, without a save of the
// window. The totals on the lot are checked after the window's closing action.
TEST(CorrigeerPartij, EditsAreWrittenAtOnceAndTheTotalsFollow)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    o.leesDriePartijen();
    const int nummer = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'ABC123C'"));
    TfrmCorrigeerPartij venster(nullptr, m.modules.dm, m.modules.vbn, m.modules.dialogs, nummer);
    // Works on the window's own dataset, so edits here take the same path as edits made in its
    // grid.
    platform::Dataset &lin = *venster.cdsTransacties;
    ASSERT_EQ(lin.recordCount(), 2);
    // The edit goes to the current record, so the right buyer has to be found first; failing that,
    // another transaction would be changed.
    ASSERT_TRUE(lin.locate(QStringLiteral("KOPERNR"), 5678));
    lin.edit();
    lin.fieldByName(QStringLiteral("AANTAL")).setAsInteger(6);
    // An edit that is still open already counts as a change, before it is posted.
    EXPECT_TRUE(venster.HeeftWijzigingen());
    lin.post();
    EXPECT_EQ(o.getal(QStringLiteral("select AANTAL from PTYVWD_LIN where PTYVWD = %1 and KOPERNR = 5678").arg(nummer)), 6);

    // A click, not a call that sets the state, so the handling tied to the check box runs as it
    // does for the user. It counts as a change of its own, after the transaction was already
    // stored.
    venster.cbGecorrigeerd->click();
    EXPECT_TRUE(venster.HeeftWijzigingen());
    venster.acAfsluiten->trigger();
    EXPECT_EQ(o.kolom(QStringLiteral("select GECORRIGEERD from PTYVWD where NUMMER = %1").arg(nummer)), QStringList{"J"});
    // 3 + 6 containers of 10: 90 pieces, 0.75 + 1.80 = 2.55 x 10.
    EXPECT_EQ(o.kolom(QStringLiteral("select AANTAL_FUSTEN || ' ' || AANTAL_STUKS || ' ' || TOTAALBEDRAG from PTYVWD where NUMMER = %1")
                          .arg(nummer)),
              QStringList{"9 90 25.5000"});

    // Deleting a transaction removes it at once.
    TfrmCorrigeerPartij opnieuw(nullptr, m.modules.dm, m.modules.vbn, m.modules.dialogs, nummer);
    ASSERT_TRUE(opnieuw.cdsTransacties->locate(QStringLiteral("KOPERNR"), 1234));
    // Two transactions were there, and one is left without any closing or saving in between.
    opnieuw.cdsTransacties->del();
    EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD_LIN where PTYVWD = %1").arg(nummer)), 1);
}

// Cancel keeps both the window and the open edit, No drops the edit and closes. Both are tried on
// the same window, one after the other.
TEST(CorrigeerPartij, ClosingWithAnEditAsks)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    o.leesDriePartijen();
    const int nummer = o.getal(QStringLiteral("select NUMMER from PTYVWD where BARCODE = 'ABC123C'"));
    TfrmCorrigeerPartij venster(nullptr, m.modules.dm, m.modules.vbn, m.modules.dialogs, nummer);
    // The window must really be shown, since the test tells open from closed by isVisible.
    venster.show();
    venster.cdsTransacties->edit();
    // Left unposted on purpose: a post would write the value at once and leave nothing to ask
    // about.
    venster.cdsTransacties->fieldByName(QStringLiteral("AANTAL")).setAsInteger(1);
    o.fx.dialogs.answerCancel();
    // reject is the way a dialog goes when it is closed without acceptance, for instance with
    // Escape, so the question has to be asked there.
    venster.reject();
    EXPECT_TRUE(venster.isVisible());
    EXPECT_TRUE(venster.HeeftWijzigingen());
    EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("Wijzigingen opslaan ?"));
    o.fx.dialogs.answerNo();
    venster.reject();
    EXPECT_FALSE(venster.isVisible());
    // The lot was read with 3 and 4 containers. A sum of 7 shows that the value of 1 typed in the
    // edit never reached the table.
    EXPECT_EQ(o.getal(QStringLiteral("select sum(AANTAL) from PTYVWD_LIN where PTYVWD = %1").arg(nummer)), 7);
}

TEST(Herlezen, HeaderDatesAndTheSelection)
{
    QTemporaryDir map;
    // Writes a small file and hands back its path. The file object is destroyed when the lambda
    // returns, which closes the file and flushes its content before the path is used.
    const auto bestand = [&](const char *naam, const QByteArray &inhoud) {
        QFile f(QDir(map.path()).filePath(QString::fromLatin1(naam)));
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
        return f.fileName();
    };
    testsupport::ScriptedDialogs vragen;
    const QByteArray bericht = Opbrengsten::Bericht(QStringLiteral("R1"), QStringLiteral("20240316"), Opbrengsten::DriePartijen());
    // Date and time both come from the content of the message, not from the time stamp of the
    // file, which was written a moment ago.
    EXPECT_EQ(KopDatum(bestand("gewoon.edi", bericht), vragen), QDateTime(QDate(2024, 3, 16), QTime(10, 30)));
    // Segments on one line: the reader reads them, so the header has its date.
    EXPECT_EQ(KopDatum(bestand("eenregel.edi", QByteArray(bericht).replace('\n', "")), vragen),
              QDateTime(QDate(2024, 3, 16), QTime(10, 30)));
    // A readable date in the UNB segment is not enough: with a bare UNH after it, no valid date
    // comes back.
    EXPECT_FALSE(KopDatum(bestand("kort.edi", "UNB+UNOC:3+1:14+2:14+20240316:1030+R'\nUNH'\nUNT'\nUNZ'\n"), vragen).isValid());

    const QDateTime vandaag(QDate(2024, 3, 16), QTime(10, 30));
    const QDate gisteren(2024, 3, 15);
    // The bounds are days and a nullopt leaves that side open. A moment at 10:30 still falls
    // within an upper bound of the same day, so the time of day does not push it out. A file
    // without a valid date falls outside even with both sides open.
    EXPECT_TRUE(BinnenSelectie(vandaag, gisteren, std::nullopt));
    EXPECT_FALSE(BinnenSelectie(vandaag.addDays(-2), gisteren, std::nullopt));
    EXPECT_TRUE(BinnenSelectie(vandaag, std::nullopt, vandaag.date()));
    EXPECT_FALSE(BinnenSelectie(vandaag, std::nullopt, gisteren));
    EXPECT_FALSE(BinnenSelectie(QDateTime(), std::nullopt, std::nullopt));
    EXPECT_TRUE(BinnenSelectie(vandaag, gisteren, vandaag.date()));
    // Counts other than one take the plural, zero included.
    EXPECT_EQ(HerleesMelding(1), QStringLiteral("1 Het bestand is opieuw ingelezen"));
    EXPECT_EQ(HerleesMelding(0), QStringLiteral("0 bestanden zijn opieuw ingelezen"));
}

// Lists the files that were read before, narrows them by date, then reads the ticked ones again
// into emptied tables.
TEST(Herlezen, TickedFilesAreReadAgain)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    const QList<Opbrengsten::Partij> partijen = Opbrengsten::DriePartijen();
    // Each lot gets a file and a date of its own, so both the date filter and the ticks can pick
    // one out.
    o.lees(QStringLiteral("a.edi"), Opbrengsten::Bericht(QStringLiteral("PVA"), QStringLiteral("20240315"), {partijen.at(0)}));
    o.lees(QStringLiteral("b.edi"), Opbrengsten::Bericht(QStringLiteral("PVB"), QStringLiteral("20240316"), {partijen.at(1)}));
    o.lees(QStringLiteral("c.edi"), Opbrengsten::Bericht(QStringLiteral("PVC"), QStringLiteral("20240317"), {partijen.at(2)}));
    o.leesFixture(QStringLiteral("dagsta.edi"));
    // Clears the stored results but not the files already read. Whatever stands in PTYVWD at the
    // end must therefore come from reading again.
    o.fx.dm.resultaten().OverzichtTabellenLegen();

    TfrmHerlezen dialoog(m.modules);
    EXPECT_TRUE(dialoog.cbVanaf->isChecked());
    EXPECT_FALSE(dialoog.cbTotEnMet->isChecked());
    // The lower bound is on when the dialog opens; switched off, the list takes in files of any
    // date.
    dialoog.cbVanaf->setChecked(false);
    dialoog.LijstVullen();
    // Interim results first, then day statements, then lot accountings.
    ASSERT_EQ(dialoog.Bestanden().size(), 4);
    EXPECT_TRUE(dialoog.Bestanden().first().contains(QStringLiteral("Dagstaat")));
    ASSERT_EQ(dialoog.clbBestanden->count(), 4);
    // The file came in as a.edi but is listed under PVA, the reference inside the message. The
    // closing bracket belongs to the text of the row.
    EXPECT_TRUE(dialoog.clbBestanden->item(1)->text().endsWith(QStringLiteral("PVA.qxf)"))) << dialoog.clbBestanden->item(1)->text().toStdString();

    dialoog.cbVanaf->setChecked(true);
    // The bound includes its own day: PVB of the 16th and PVC of the 17th remain, PVA of the 15th
    // drops out.
    dialoog.dtpVanaf->setDate(QDate(2024, 3, 16));
    dialoog.LijstVullen();
    ASSERT_EQ(dialoog.clbBestanden->count(), 2);
    EXPECT_EQ(dialoog.lbAantalSelectie->text(), QStringLiteral("Bestanden binnen selectie : 2"));

    // Two ticked, of which one is gone meanwhile.
    dialoog.cbVanaf->setChecked(false);
    dialoog.LijstVullen();
    // Sets each row one way or the other, so the outcome does not rest on how the list ticks its
    // rows when it is filled.
    for (int i = 0; i < dialoog.clbBestanden->count(); ++i) {
        const QString regel = dialoog.clbBestanden->item(i)->text();
        dialoog.clbBestanden->item(i)->setCheckState(regel.contains(QStringLiteral("PVB")) || regel.contains(QStringLiteral("PVC"))
                                                         ? Qt::Checked
                                                         : Qt::Unchecked);
    }
    // The path is taken from the dialog's own list, and the file removed after that list was made.
    // The dialog still offers it and finds out while reading.
    const QString weg = dialoog.Bestanden().filter(QStringLiteral("PVC")).value(0);
    ASSERT_TRUE(QFile::remove(weg));
    dialoog.btnInlezenClick();
    // A missing file is logged and not counted, and does not keep the other from being read: of
    // the two ticked files one is read, which brings back lot DEF456D.
    EXPECT_EQ(dialoog.Gelezen(), 1);
    EXPECT_EQ(o.kolom(QStringLiteral("select BARCODE from PTYVWD")), QStringList{"DEF456D"});
    EXPECT_TRUE(dialoog.memLog->toPlainText().contains(QStringLiteral("Bestand niet gevonden :") + weg));
    EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("1 Het bestand is opieuw ingelezen"));
}

// The dialog offers a result file whose segments stand on one line, and a
// header that cannot be read is listed without ending the scan.
TEST(Herlezen, AOneLineFileIsOfferedAndABadHeaderIsPassed)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    // File names are put straight behind this path, here and in the expected log line, so it has
    // to end in a separator.
    const QString map = o.fx.dm.mappen().Get_GelezenMap(core::TBestandsType::btPTYVWD);
    const auto schrijf = [&](const QString &naam, const QByteArray &inhoud) {
        QFile f(map + naam);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    };
    // The date has seven digits instead of eight, so no date can be made of it. The name also
    // sorts before that of the good file, so in name order the bad one is met first.
    schrijf(QStringLiteral("a_slecht.qxf"), Opbrengsten::Bericht(QStringLiteral("PVX"), QStringLiteral("2024031"),
                                                                  Opbrengsten::DriePartijen()));
    // Taking out the line breaks leaves the EDIFACT quotes as the only thing that ends a segment.
    schrijf(QStringLiteral("b_eenregel.qxf"),
            Opbrengsten::Bericht(QStringLiteral("PVE"), QStringLiteral("20240316"), Opbrengsten::DriePartijen()).replace('\n', ""));
    TfrmHerlezen dialoog(m.modules);
    dialoog.cbVanaf->setChecked(false);
    dialoog.LijstVullen();
    // One row for two files: the unreadable one is named in the log and not offered for reading.
    ASSERT_EQ(dialoog.clbBestanden->count(), 1);
    EXPECT_TRUE(dialoog.clbBestanden->item(0)->text().endsWith(QStringLiteral("b_eenregel.qxf)")))
        << dialoog.clbBestanden->item(0)->text().toStdString();
    EXPECT_TRUE(dialoog.memLog->toPlainText().contains(QStringLiteral("Kop niet leesbaar, bestand overgeslagen: ") + map
                                                       + QStringLiteral("a_slecht.qxf")))
        << dialoog.memLog->toPlainText().toStdString();
}

// Re-reading goes through a reading window nobody sees: what its lists would
// say (a lot that another message already gave results) comes in the box
// after the read, opened from the overviews as the grower does.
TEST(Herlezen, WhatTheReadingToldComesInTheSummary)
{
    Opbrengsten o;
    // The morning file gives lot AAA111C its first result and the afternoon file a second one.
    // Both stay stored and both files are kept, which is what makes them find each other when read
    // again.
    o.leesFixture(QStringLiteral("ptyvwd_ochtend.edi"));
    o.lees(QStringLiteral("middag.edi"), Opbrengsten::MiddagMetOchtendpartij());
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        o.fx.dialogs.clear();
        // Set up before the menu is used, so that it can work the dialog once that opens. The
        // result is looked at afterwards: without it, a dialog that never came would go unnoticed.
        const auto geopend = testsupport::bijVenster(QStringLiteral("Gelezen berichten opnieuw inlezen"), [](QDialog &d) {
            testsupport::klik(d, QStringLiteral("Gegevens verwerken met aanmaakdatum bestand vanaf"));
            testsupport::klik(d, QStringLiteral("Haal Bestanden"));
            testsupport::klik(d, QStringLiteral("Herlezen"));
        });
        testsupport::menu(v, {QStringLiteral("Acties"), QStringLiteral("Gelezen berichten opnieuw inlezen")});
        EXPECT_TRUE(*geopend);
    });
    // The reading window's own messages may not come as boxes of their own, so exactly one text is
    // expected.
    ASSERT_EQ(o.fx.dialogs.texts().size(), 1) << o.fx.dialogs.texts().join(u'|').toStdString();
    const QString melding = o.fx.dialogs.texts().first();
    EXPECT_TRUE(melding.startsWith(QStringLiteral("2 bestanden zijn opieuw ingelezen\n\nMeldingen:\n"))) << melding.toStdString();
    // Each file, read again, finds the other's result of lot AAA111C.
    EXPECT_EQ(melding.count(QStringLiteral(": Partij AAA111C heeft al opbrengsten uit bericht ")), 2) << melding.toStdString();
    // The wider text is found as often as the one naming lot AAA111C, so no other lot was
    // reported.
    EXPECT_EQ(melding.count(QStringLiteral("heeft al opbrengsten")), 2) << melding.toStdString();
    // Reading again replaces the rows of a message and does not add to them: there are still two
    // results, one for each file.
    EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where BARCODE = 'AAA111C'")), 2);
}

// A file holding a second message for the same thing (a second result for a
// lot, interim results again, a later acknowledgement of the same lot, a new
// version of an order, a clock transaction corrected under its own reference)
// is told the same on every road it comes by: in the one box after the read
// (the reading window's chosen files and folder, the command line, the
// overviews' waiting files, the re-read dialog), and on the row of a fetched
// mail.
TEST(Leeswegen, EveryRoadTellsASecondMessageForTheSameThing)
{
    // The one box the grower saw after the read.
    const auto eenBox = [](Opbrengsten &o) {
        // An EXPECT and not an ASSERT, since an ASSERT returns without a value and cannot stand in
        // a lambda that returns one. The texts are joined so that a failure still shows what was
        // said.
        EXPECT_EQ(o.fx.dialogs.texts().size(), 1) << o.fx.dialogs.texts().join(u'|').toStdString();
        return o.fx.dialogs.texts().join(u'\n');
    };
    // Held outside the table because the mail road captures it by reference; the loop fills it for
    // each kind of message before that road runs.
    QString onderwerp; // of the mail that brings the file
    // Each road takes the same file and returns the words the grower got, so the checks after it
    // need not know whether these came from a box or from the row of a mail.
    const struct Weg {
        const char *naam;
        std::function<QString(Opbrengsten &, const QString &bestand)> lees; // what the grower was told
    } wegen[] = {
        {"gekozen bestanden",
         [&](Opbrengsten &o, const QString &bestand) {
             const OverzichtModules m{o.fx, o.vbn};
             messaging::TfrmEDI_Lezen venster(m.modules);
             venster.show();
             // Hands over the path directly, as a system file dialog cannot be worked from here.
             venster.BestandenGekozen({bestand}); // as the file dialog hands them
             testsupport::klik(venster, QStringLiteral("Bestanden inlezen"));
             return eenBox(o);
         }},
        {"hele map",
         [&](Opbrengsten &o, const QString &bestand) {
             const OverzichtModules m{o.fx, o.vbn};
             messaging::TfrmEDI_Lezen venster(m.modules);
             venster.show();
             testsupport::typ(venster, QStringLiteral("Map"), QFileInfo(bestand).absolutePath());
             testsupport::klik(venster, QStringLiteral("Hele map inlezen"));
             return eenBox(o);
         }},
        {"opdrachtregel",
         [&](Opbrengsten &o, const QString &bestand) {
             const OverzichtModules m{o.fx, o.vbn};
             messaging::TfrmEDI_Lezen(m.modules).ParameterBestandInlezen(bestand);
             return eenBox(o);
         }},
        {"klaargezette berichten",
         [&](Opbrengsten &o, const QString &) {
             // The path is not used on this road: the action looks in the incoming folder by
             // itself, which is where the test has put the file.
             metOverzichten(o.fx, o.vbn, [](TfrmOverzichten &v) {
                 v.show();
                 testsupport::menu(v, {QStringLiteral("Acties"), QStringLiteral("Klaargezette berichten inlezen")});
             });
             return eenBox(o);
         }},
        {"opnieuw inlezen",
         [&](Opbrengsten &o, const QString &bestand) {
             core::TBestandsType soort;
             QString referentie;
             // The file has to be read once before the re-read dialog can list it. That first
             // reading already tells of the second message, so its texts are cleared and just
             // those of the re-read are left.
             EXPECT_TRUE(messaging::EdiLezer(o.fx.dm, o.vbn, o.fx.dialogs)
                             .LeesBestand(bestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie));
             o.fx.dialogs.clear();
             metOverzichten(o.fx, o.vbn, [](TfrmOverzichten &v) {
                 v.show();
                 testsupport::bijVenster(QStringLiteral("Gelezen berichten opnieuw inlezen"), [](QDialog &d) {
                     testsupport::klik(d, QStringLiteral("Gegevens verwerken met aanmaakdatum bestand vanaf"));
                     testsupport::klik(d, QStringLiteral("Haal Bestanden"));
                     testsupport::klik(d, QStringLiteral("Herlezen"));
                 });
                 testsupport::menu(v, {QStringLiteral("Acties"), QStringLiteral("Gelezen berichten opnieuw inlezen")});
             });
             return eenBox(o);
         }},
        {"mail",
         [&onderwerp](Opbrengsten &o, const QString &bestand) {
             QFile f(bestand);
             EXPECT_TRUE(f.open(QIODevice::ReadOnly));
             // The content of the file travels as the one attachment of a mail, and the subject
             // tells what kind of message it is.
             core::MailBericht mail;
             mail.afzenderAdres = QStringLiteral("edi@veiling.nl");
             mail.messageId = QStringLiteral("<middag-1@veiling.nl>");
             mail.onderwerp = onderwerp;
             mail.heeftDelen = true;
             mail.bijlagen = {f.readAll()};
             f.close();
             // Told on the mail's row in the inbox.
             return messaging::EdiMailLezer(o.fx.dm, o.vbn)(mail, o.fx.dialogs).meldingen.join(u'\n');
         }},
    };
    // Makes the second message by changing one spot in a stored one. The check on the old text
    // matters because replace does nothing when it finds nothing, and the test would then go on
    // with an unchanged copy.
    const auto anders = [](const char *fixture, const QByteArray &van, const QByteArray &naar) {
        const QByteArray inhoud = Opbrengsten::Fixture(QLatin1String(fixture));
        EXPECT_TRUE(inhoud.contains(van)) << van.toStdString();
        return QByteArray(inhoud).replace(van, naar);
    };
    // The count shows what becomes of the first message. Lot results, interim results,
    // acknowledgements and order versions are kept side by side, so two rows. The corrected clock
    // transaction goes from 4 to 8 units and is looked up by that 8, so one row. For interim
    // results the barcode EEE555 is turned into ABC123, which makes it the same lot as in the
    // first file.
    const struct Soort {
        const char *naam;
        const char *eerste;  // the fixture read before
        QByteArray tweede;   // the second message for the same thing
        QString mailOnderwerp;
        QString verteld;
        QString rijen;       // the stored rows of the thing: both kept, or the correction in its place
        int aantal;
        bool herlezen = false; // the re-read dialog lists only interim results, day statements and lot accounts
    } soorten[] = {
        {"eindafrekening", "ptyvwd_ochtend.edi", Opbrengsten::MiddagMetOchtendpartij(), QStringLiteral("PTYVWD"),
         QStringLiteral("AAA111C heeft al opbrengsten uit bericht"), QStringLiteral("select count(*) from PTYVWD where BARCODE = 'AAA111C'"), 2, true},
        {"tussentijds", "pvwedi.edi", anders("pvwedi_middag.edi", "EEE555", "ABC123"), QStringLiteral("PVWEDI"),
         QStringLiteral("Partij ABC123C heeft al tussentijdse opbrengsten uit bericht"),
         QStringLiteral("select count(*) from PVWEDI where BARCODE = 'ABC123C'"), 2, true},
        {"bevestiging", "aperak_bevestigd.edi", anders("aperak_bevestigd.edi", "DTM+137:202010201345", "DTM+137:202010211000"),
         QStringLiteral("APERAK"), QStringLiteral("Partij 123456A:1 van vrachtbrief "),
         QStringLiteral("select count(*) from APERAK"), 2},
        {"order", "order_tweeregels.edi", anders("order_tweeregels.edi", "ORD-4711:1+9", "ORD-4711:2+9"), QStringLiteral("ORDERS;QUB"),
         QStringLiteral("Order ORD-4711 versie 2 is opgeslagen naast versie 1."), QStringLiteral("select count(*) from ORDERS"), 2},
        {"kloktransactie", "clockt_zelfdeseconde.edi", anders("clockt_zelfdeseconde.edi", "QTY+66:4'", "QTY+66:8'"),
         QStringLiteral("CLOCKT;QUB"), QStringLiteral("Transactie T1 ("),
         QStringLiteral("select count(*) from EKT where AANTAL_EENHEDEN = 8"), 1},
    };
    // Two kinds run on six roads and three on five, together 27 combinations.
    for (const Soort &s : soorten) {
        onderwerp = s.mailOnderwerp;
        for (const Weg &w : wegen) {
            // The std::string makes this a comparison of text; two plain character pointers would
            // be compared by address.
            if (!s.herlezen && w.naam == std::string("opnieuw inlezen"))
                continue;
            SCOPED_TRACE(std::string(s.naam) + ", " + w.naam);
            // Starts anew for each combination, as rows left by an earlier road would add to the
            // counts.
            Opbrengsten o;
            // The grower the order is addressed to.
            o.sql(QStringLiteral("update ALGINST set MEER_NAW = 'N', EAN = '8720015000001'"));
            // The settings are already loaded in this dataset, so it has to be refreshed before
            // the program sees the update.
            o.fx.dm.DatasetVerversen(o.fx.dm.cdsAlginst);
            o.leesFixture(QLatin1String(s.eerste));
            // Waiting in the incoming folder, as a file the grower saved there.
            const QString bestand = QDir(o.map.filePath(QStringLiteral("in"))).filePath(QStringLiteral("middag.edi"));
            {
                // The block closes the file before the road opens it; until then part of its
                // content could still be in the buffer.
                QFile f(bestand);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(s.tweede);
            }
            // What the first message had to say is dropped, so that the single box expected later
            // belongs to the second.
            o.fx.dialogs.clear();
            const QString verteld = w.lees(o, bestand);
            // Looks for a part of the text, since the rest can hold details such as the message or
            // note it refers to.
            EXPECT_TRUE(verteld.contains(s.verteld)) << verteld.toStdString();
            EXPECT_EQ(o.getal(s.rijen), s.aantal);
        }
    }
}

// Stopping before anything was read leaves the question as the only text: there is neither a count
// nor a finding to tell.
TEST(Herlezen, StopEndsTheReadingWithoutTheSummary)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    o.leesDriePartijen();
    o.fx.dm.resultaten().OverzichtTabellenLegen();
    TfrmHerlezen dialoog(m.modules);
    dialoog.cbVanaf->setChecked(false);
    dialoog.LijstVullen();
    ASSERT_EQ(dialoog.clbBestanden->count(), 1);
    o.fx.dialogs.clear();
    o.fx.dialogs.answerYes();
    // The hook is where the test gets in between while the reading runs. A stop at its first call
    // leaves the count at 0 and PTYVWD empty, so that call comes before the rows of the first file
    // are stored.
    dialoog.NaBestand = [&dialoog] { dialoog.StopClick(); };
    dialoog.btnInlezenClick();
    EXPECT_EQ(dialoog.Gelezen(), 0);
    // Compares the complete list, so a summary after the question would fail here.
    EXPECT_EQ(o.fx.dialogs.texts(), QStringList{"Inlezen afbreken?"});
    EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD")), 0);
}

// A stop after a file has no count, but what the reading found in the files
// read before the stop is still told, once.
TEST(Herlezen, AStopStillTellsWhatTheFilesReadFound)
{
    Opbrengsten o;
    const OverzichtModules m{o.fx, o.vbn};
    o.leesFixture(QStringLiteral("ptyvwd_ochtend.edi"));
    // The tables are not emptied after this, unlike in the test before it: the first file read
    // again must still find the result of the other one.
    o.lees(QStringLiteral("middag.edi"), Opbrengsten::MiddagMetOchtendpartij());
    TfrmHerlezen dialoog(m.modules);
    dialoog.cbVanaf->setChecked(false);
    dialoog.LijstVullen();
    ASSERT_EQ(dialoog.clbBestanden->count(), 2);
    o.fx.dialogs.clear();
    o.fx.dialogs.answerYes();
    int voorBestand = 0;
    // Lets the first call pass and stops at the second, so one file is read and the other is not.
    dialoog.NaBestand = [&] {
        if (++voorBestand == 2)
            dialoog.StopClick();
    };
    dialoog.btnInlezenClick();
    EXPECT_EQ(dialoog.Gelezen(), 1);
    const QStringList teksten = o.fx.dialogs.texts();
    ASSERT_EQ(teksten.size(), 2) << teksten.join(u'|').toStdString();
    EXPECT_EQ(teksten.first(), QStringLiteral("Inlezen afbreken?"));
    // The text opens with the findings themselves; the line with the number of files that comes
    // first after a full run is absent.
    EXPECT_TRUE(teksten.last().startsWith(QStringLiteral("Meldingen:\n"))) << teksten.last().toStdString();
    // One file was read again, so the lot is reported once, against twice when both files are
    // read.
    EXPECT_EQ(teksten.last().count(QStringLiteral(": Partij AAA111C heeft al opbrengsten uit bericht ")), 1) << teksten.last().toStdString();
}
