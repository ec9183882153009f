// The clean-up deletes old delivery notes and orders with what depends on
// them, and nothing else.
#include "core/forms/frmopschonen.h"
#include "core/maintenance/opschonen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/wijzigingen.h"
#include "platform/actions/dialogs.h"
#include "core/database/dmalg.h"
#include "platform/database/firebird.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"
#include "tests/support/kindproces.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace core;

namespace {

// Two notes (old 1 and new 2), each with a lot (with its picture, sort code
// and letter link), trolley, letter, link, sample photo; acknowledgements of note 1, of note 2 and of none; two orders (old
// 10 and new 11) with a line and an original line each.
void vulGegevens(testsupport::TestDM &fx)
{
    // The last digit shows the owner: lot 101, trolley 201, letter 301 and acknowledgement 401
    // belong to note 1, those ending in 2 to note 2. Acknowledgement 403 has no note, so it and
    // its error line must survive each clean-up. The letter links go in before letters 301 and 302
    // exist, which works only as long as no foreign key ties a link to its letter.
    const QStringList sql{
        QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (1, '01.03.2024')"),
        QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (2, '01.03.2026')"),
        QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (102, 2)"),
        QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER) values (102, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (102, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (101, 301)"),
        QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (102, 302)"),
        QStringLiteral("insert into KARREN (NUMMER, EAB) values (201, 1)"),
        QStringLiteral("insert into KARREN (NUMMER, EAB) values (202, 2)"),
        QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (201, 301)"),
        QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (202, 302)"),
        QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (301, 1)"),
        QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (302, 2)"),
        QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (1, 1)"),
        QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (2, 1)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (401, 1)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (402, 2)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (403, null)"),
        QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER) values (401, 1)"),
        QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER) values (403, 1)"),
        QStringLiteral("insert into ORDERS (NUMMER, TIJDSTEMPEL) values (10, '01.02.2024 10:00')"),
        QStringLiteral("insert into ORDERS (NUMMER, TIJDSTEMPEL) values (11, '01.02.2026 10:00')"),
        QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM) values (10, 1)"),
        QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM) values (11, 1)"),
        QStringLiteral("insert into ORG_ORDERS_ITEMS (ORDERNUMMER, ITEM) values (10, 1)"),
        QStringLiteral("insert into ORG_ORDERS_ITEMS (ORDERNUMMER, ITEM) values (11, 1)"),
        QStringLiteral("insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK) values (10, 1, 'S20')"),
        QStringLiteral("insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK) values (11, 1, 'S20')"),
    };
    for (const QString &s : sql)
        fx.dm.ExecSQL(s);
}

// One query with the rows it must give after each of the two runs. The queries sort on their first
// column, because the lists are compared in order.
struct Overblijvend {
    const char *sql;
    QStringList naEAB;    // after cleaning the delivery notes only
    QStringList naOrders; // after cleaning the orders only
};

} // namespace

TEST(Opschonen, DeletesTheOldRowsAndWhatDependsOnThemOnly)
{
    // Builds the expected lists from plain literals; the numbers are text because fx.kolom gives
    // its rows as strings.
    const auto L = [](std::initializer_list<const char *> waarden) {
        QStringList lijst;
        for (const char *w : waarden)
            lijst << QString::fromLatin1(w);
        return lijst;
    };
    // Each run is also checked against the half it must leave alone: after the notes run orders 10
    // and 11 are both still there, after the orders run all rows of notes 1 and 2 are. For APERAK
    // the notes run takes 401 with note 1, but keeps 402 of the new note and 403 without a note.
    const QList<Overblijvend> tabellen{
        {"select NUMMER from EAB order by 1", L({"2"}), L({"1", "2"})},
        {"select NUMMER from EAB_PARTIJEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_BEELDEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_SORTEERKODEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_BRIEF order by 1", L({"102"}), L({"101", "102"})},
        {"select NUMMER from KARREN order by 1", L({"202"}), L({"201", "202"})},
        {"select KAR from EAB_KAR_BRIEF order by 1", L({"202"}), L({"201", "202"})},
        {"select NUMMER from BRIEVEN order by 1", L({"302"}), L({"301", "302"})},
        {"select EAB from EAB_MONSTERKAR_BEELDEN order by 1", L({"2"}), L({"1", "2"})},
        {"select NUMMER from APERAK order by 1", L({"402", "403"}), L({"401", "402", "403"})},
        {"select APERAK from APERAK_FOUTREGELS order by 1", L({"403"}), L({"401", "403"})},
        {"select NUMMER from ORDERS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORDERS_ITEMS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORG_ORDERS_ITEMS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORDERITEM_KENMERKEN order by 1", L({"10", "11"}), L({"11"})},
    };
    // Lies between the old rows of 2024 and the new ones of 2026, so exactly one note and one
    // order are older.
    const QDate grens(2025, 1, 1);
    for (const bool eab : {true, false}) {
        // A new database for each pass: the first pass deletes rows that the second expects to
        // find, and vulGegevens inserts fixed numbers.
        testsupport::TestDM fx;
        vulGegevens(fx);
        DataOpschonen opschonen(fx.dm);
        // One half is ticked, yet both dates are filled in. A date without its tick must therefore
        // have no effect.
        const DataOpschonen::Keuze keuze{eab, grens, !eab, grens};
        // The answer has to be ready before the call, since Opschonen asks for confirmation while
        // it runs.
        fx.dialogs.answerYes();
        // Open lists hear what went: the notes with their acknowledgements, or the orders.
        QSignalSpy gemeld(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd);
        EXPECT_TRUE(Opschonen(fx.dialogs, opschonen, keuze));
        // Each entry of the spy holds the arguments of one signal. Comparing the whole list also
        // fixes the order, Notas before Aperaks, and rules out a message about the half that was
        // not cleaned.
        QList<platform::Gegevens> soorten;
        for (const QList<QVariant> &melding : gemeld)
            soorten << melding.at(0).value<platform::Gegevens>();
        EXPECT_EQ(soorten, eab ? (QList{platform::Gegevens::Notas, platform::Gegevens::Aperaks})
                               : QList{platform::Gegevens::Orders});
        // The number in the question counts notes or orders, not the rows that go with them: note
        // 1 takes a lot, a trolley, a letter and more along, but the text says 1. value() gives an
        // empty string for a missing text, so an absent dialog fails the comparison instead of
        // reading outside the list.
        EXPECT_EQ(fx.dialogs.texts().value(0),
                  eab ? QStringLiteral("Er worden 1 EAB's verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)")
                      : QStringLiteral("Er worden 1 Orders verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)"));
        EXPECT_EQ(fx.dialogs.texts().value(1), QStringLiteral("De gegevens zijn opgeschoond"));
        for (const Overblijvend &t : tabellen)
            EXPECT_EQ(fx.kolom(QString::fromLatin1(t.sql)), eab ? t.naEAB : t.naOrders) << t.sql << (eab ? " (EAB)" : " (orders)");
        // A failed statement would be logged with ERROR in front, as the test of VoerUit below
        // shows, so this prefix on each line means that none failed.
        for (const QString &regel : opschonen.log())
            EXPECT_TRUE(regel.startsWith(QStringLiteral("UITGEVOERD: "))) << regel.toStdString();
    }
}

TEST(Opschonen, NothingChosenOrNoAnswerDeletesNothing)
{
    // The three cases share one filled database, because none of them may delete anything; the two
    // counts at the end thus cover all three.
    testsupport::TestDM fx;
    vulGegevens(fx);
    DataOpschonen opschonen(fx.dm);
    // The lambda drops the result of Opschonen, so this false comes from voerBewaaktUit: with
    // nothing to delete the action is broken off. Answering no, further down, is an ordinary
    // return of false instead.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { Opschonen(fx.dialogs, opschonen, {false, QDate(2025, 1, 1), false, QDate(2025, 1, 1)}); }));
    // Strictly older only: at the oldest date nothing is older.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { Opschonen(fx.dialogs, opschonen, {true, QDate(2024, 3, 1), false, QDate(2025, 1, 1)}); }));
    // Set only now, as the two cases above end before the question: the texts expected below hold
    // a single question, the last one.
    fx.dialogs.answerNo();
    EXPECT_FALSE(Opschonen(fx.dialogs, opschonen, {true, QDate(2025, 1, 1), true, QDate(2025, 1, 1)}));
    // With both halves ticked, one question names both counts, joined by "en".
    EXPECT_EQ(fx.dialogs.texts(),
              (QStringList{QStringLiteral("Vink aan wat er verwijderd moet worden, of pas de datums aan."),
                           QStringLiteral("Vink aan wat er verwijderd moet worden, of pas de datums aan."),
                           QStringLiteral("Er worden 1 EAB's en 1 Orders verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)")}));
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EAB")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from ORDERS")), QStringList{QStringLiteral("2")});
}

TEST(Opschonen, AFailingStatementIsLoggedAndTheRestRuns)
{
    testsupport::TestDM fx;
    DataOpschonen opschonen(fx.dm);
    // The failure comes back as false and not as an exception, which is what lets the next
    // statement run.
    EXPECT_FALSE(opschonen.VoerUit(QStringLiteral("delete from GEEN_TABEL")));
    EXPECT_TRUE(opschonen.VoerUit(QStringLiteral("delete from EAB where NUMMER = 7")));
    // Guards the at() calls below, which need both lines to exist.
    ASSERT_EQ(opschonen.log().size(), 2);
    // The log has the newest line first: the second statement is at 0, the failed first one at 1.
    // This test inserts no notes, so the delete succeeds without touching a row and its line ends
    // in [0].
    EXPECT_EQ(opschonen.log().at(0), QStringLiteral("UITGEVOERD: delete from EAB where NUMMER = 7 [0]"));
    EXPECT_TRUE(opschonen.log().at(1).startsWith(QStringLiteral("ERROR: delete from GEEN_TABEL ")));
    // The length check asks for text after the statement itself, so that the log also gives a
    // reason.
    EXPECT_TRUE(opschonen.log().at(1).contains(QStringLiteral("GEEN_TABEL"), Qt::CaseInsensitive)
                && opschonen.log().at(1).size() > QStringLiteral("ERROR: delete from GEEN_TABEL ").size())
        << opschonen.log().at(1).toStdString();
}

// A clean-up in which a statement fails never ends with "opgeschoond".
TEST(Opschonen, AFailedStatementIsToldAsAnError)
{
    testsupport::TestDM fx;
    vulGegevens(fx);
    // Another table still points at the old note: its delete is refused.
    fx.dm.ExecSQL(QStringLiteral("create table HOUDT_VAST (EAB integer references EAB(NUMMER))"));
    // The foreign key has no cascade rule, so as long as this row exists Firebird refuses to
    // delete note 1.
    fx.dm.ExecSQL(QStringLiteral("insert into HOUDT_VAST values (1)"));
    DataOpschonen opschonen(fx.dm);
    fx.dialogs.answerYes();
    // True although a delete fails: the result tells that the user agreed and the clean-up ran,
    // not that everything went. The failure is told through the error dialog.
    EXPECT_TRUE(Opschonen(fx.dialogs, opschonen, {true, QDate(2025, 1, 1), false, QDate(2025, 1, 1)}));
    // Just one failure is counted, and the lot, trolley and letter checked below are still there:
    // a note and what hangs from it go together or stay together.
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error),
              QStringList{QStringLiteral("De gegevens zijn niet volledig opgeschoond: 1 opdracht(en) mislukt. "
                                         "De redenen staan in het logboek van dit venster.")});
    EXPECT_FALSE(fx.dialogs.texts().contains(QStringLiteral("De gegevens zijn opgeschoond")));
    // The refused note stays whole, with its lot, trolley and letter.
    for (const char *sql : {"select EAB from EAB_PARTIJEN where NUMMER = 101", "select EAB from KARREN where NUMMER = 201",
                            "select EAB from BRIEVEN where NUMMER = 301"})
        EXPECT_EQ(fx.kolom(QString::fromLatin1(sql)), QStringList{QStringLiteral("1")}) << sql;
}

namespace {

// Switch and argument in one: without this variable the child test skips itself in a normal run,
// with it the value says which half to clean up.
const char *const kOpschonenOmgeving = "TULVERMARK_KIND_OPSCHONEN";
// Enough records for the parent test to catch the child midway; it kills the child when at most
// half of this number is left.
constexpr int kOudeRecords = 600;

// Old notes 1000.. (delivered in 2024), each with a lot (its picture, sort
// code and letter link), a trolley, a letter, the link between them and a
// sample photo, and old orders 1000.. (2024), each with a line, an original
// line and a feature; note 1 and order 1 are new (2026).
void vulVeel(testsupport::TestDM &fx)
{
    // The loop starts at 999, and that first pass makes the new record: iif turns 999 into number
    // 1 and picks the date in 2026. With 600 old records %1 becomes 1600, so n runs on from 1000
    // to 1599 with dates in 2024, giving 601 notes and 601 orders. Lots, trolleys and letters keep
    // n itself as their number, so the new note 1 has lot 999.
    const QString blok = QStringLiteral(
        "execute block as declare n integer = 999; declare datum date; begin "
        "while (n < %1) do begin "
        "  datum = iif(n = 999, '2026-03-01', '2024-03-01'); "
        "  insert into EAB (NUMMER, AANVOERDATUM) values (iif(:n = 999, 1, :n), :datum); "
        "  insert into EAB_PARTIJEN (NUMMER, EAB) values (:n, iif(:n = 999, 1, :n)); "
        "  insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER) values (:n, 1); "
        "  insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (:n, 1); "
        "  insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (:n, :n); "
        "  insert into KARREN (NUMMER, EAB) values (:n, iif(:n = 999, 1, :n)); "
        "  insert into BRIEVEN (NUMMER, EAB) values (:n, iif(:n = 999, 1, :n)); "
        "  insert into EAB_KAR_BRIEF (KAR, BRIEF) values (:n, :n); "
        "  insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (iif(:n = 999, 1, :n), 1); "
        "  insert into ORDERS (NUMMER, TIJDSTEMPEL) values (iif(:n = 999, 1, :n), :datum); "
        "  insert into ORDERS_ITEMS (ORDERNUMMER, ITEM) values (iif(:n = 999, 1, :n), 1); "
        "  insert into ORG_ORDERS_ITEMS (ORDERNUMMER, ITEM) values (iif(:n = 999, 1, :n), 1); "
        "  insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK) values (iif(:n = 999, 1, :n), 1, 'S20'); "
        "  n = n + 1; "
        "end end").arg(1000 + kOudeRecords);
    // As written: the block's :variables are no placeholders.
    QSqlQuery q(fx.dm.sqlConn());
    // ASSERT_TRUE can be used here because the function returns void. It leaves only this
    // function; the calling test carries on after a failure.
    ASSERT_TRUE(q.exec(blok)) << q.lastError().text().toStdString();
}

// What is not whole: a note or order without one of its rows, a row
// without its note or order. Empty when every record is whole.
QStringList nietHeel(testsupport::TestDM &fx)
{
    // The checks work in two directions: "not exists" finds a parent that has lost a row, "not in"
    // finds a row whose parent is gone. The first kind presumes that each note and order was given
    // every kind of row, as vulVeel does. It makes no acknowledgements, so APERAK is not checked.
    // A new dependent table needs a line in vulVeel and its checks here.
    const char *const controles[] = {
        "select NUMMER from EAB E where not exists (select 1 from EAB_PARTIJEN P where P.EAB = E.NUMMER)",
        "select NUMMER from EAB E where not exists (select 1 from KARREN K where K.EAB = E.NUMMER)",
        "select NUMMER from EAB E where not exists (select 1 from BRIEVEN B where B.EAB = E.NUMMER)",
        "select NUMMER from EAB E where not exists (select 1 from EAB_MONSTERKAR_BEELDEN M where M.EAB = E.NUMMER)",
        "select NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB_PARTIJ_BEELDEN B where B.PARTIJ = P.NUMMER)",
        "select NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB_PARTIJ_SORTEERKODEN S where S.PARTIJ = P.NUMMER)",
        "select NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB_PARTIJ_BRIEF B where B.PARTIJ = P.NUMMER)",
        "select NUMMER from KARREN K where not exists (select 1 from EAB_KAR_BRIEF B where B.KAR = K.NUMMER)",
        "select NUMMER from EAB_PARTIJEN where EAB not in (select NUMMER from EAB)",
        "select NUMMER from KARREN where EAB not in (select NUMMER from EAB)",
        "select NUMMER from BRIEVEN where EAB not in (select NUMMER from EAB)",
        "select EAB from EAB_MONSTERKAR_BEELDEN where EAB not in (select NUMMER from EAB)",
        "select PARTIJ from EAB_PARTIJ_BEELDEN where PARTIJ not in (select NUMMER from EAB_PARTIJEN)",
        "select PARTIJ from EAB_PARTIJ_SORTEERKODEN where PARTIJ not in (select NUMMER from EAB_PARTIJEN)",
        "select PARTIJ from EAB_PARTIJ_BRIEF where BRIEF not in (select NUMMER from BRIEVEN)",
        "select KAR from EAB_KAR_BRIEF where KAR not in (select NUMMER from KARREN) or BRIEF not in (select NUMMER from BRIEVEN)",
        "select NUMMER from ORDERS O where not exists (select 1 from ORDERS_ITEMS I where I.ORDERNUMMER = O.NUMMER)",
        "select NUMMER from ORDERS O where not exists (select 1 from ORG_ORDERS_ITEMS I where I.ORDERNUMMER = O.NUMMER)",
        "select NUMMER from ORDERS O where not exists (select 1 from ORDERITEM_KENMERKEN K where K.ORDERNUMMER = O.NUMMER)",
        "select ORDERNUMMER from ORDERS_ITEMS where ORDERNUMMER not in (select NUMMER from ORDERS)",
        "select ORDERNUMMER from ORG_ORDERS_ITEMS where ORDERNUMMER not in (select NUMMER from ORDERS)",
        "select ORDERNUMMER from ORDERITEM_KENMERKEN where ORDERNUMMER not in (select NUMMER from ORDERS)",
    };
    QStringList gevonden;
    // Only queries that find something are reported, with at most five numbers each, so that a
    // failure over hundreds of records stays readable.
    for (const char *sql : controles)
        if (const QStringList rijen = fx.kolom(QString::fromLatin1(sql)); !rijen.isEmpty())
            gevonden << QString::fromLatin1(sql) + QStringLiteral(": ") + rijen.mid(0, 5).join(u',');
    return gevonden;
}

// Ticks exactly one half. The child and the clean-up after the kill both use it, so the second run
// continues with the same choice and the same date.
DataOpschonen::Keuze oudeKeuze(bool eab)
{
    return {eab, QDate(2025, 1, 1), !eab, QDate(2025, 1, 1)};
}

} // namespace

// The child of the test below: cleans up the old notes ("eab") or orders
// ("orders") of a database of its own until it is killed.
TEST(OpschonenKind, CleansUpUntilKilled)
{
    // An unset variable gives an empty string, which is the case in a normal run of the tests.
    const QString soort = qEnvironmentVariable(kOpschonenOmgeving);
    if (soort.isEmpty())
        GTEST_SKIP() << "alleen als kindproces van de afbreektest";
    testsupport::TestDM fx;
    vulVeel(fx);
    // The path must be reported before GEVULD: the parent opens the database as soon as it sees
    // that word. GEVULD in turn comes after vulVeel, so that a half-filled table is not mistaken
    // for a half-cleaned one.
    testsupport::MeldDatabase(fx.db.path());
    std::printf("GEVULD\n");
    // Output to a pipe is buffered; without the flush the parent could wait for a line that is
    // still inside this process.
    std::fflush(stdout);
    DataOpschonen opschonen(fx.dm);
    fx.dialogs.answerYes();
    Opschonen(fx.dialogs, opschonen, oudeKeuze(soort == QLatin1String("eab")));
    // Reached only when the clean-up ran to its end, so the parent takes this word as a sign that
    // the kill came too late.
    std::printf("KLAAR\n");
    std::fflush(stdout);
}

// A clean-up killed halfway leaves every note with its lots, trolleys,
// letters and sort codes, and every order with its lines, or none of it; the
// next clean-up finishes the work and tells it done.
TEST(Opschonen, AKillHalfwayLeavesEveryNoteAndOrderWhole)
{
    struct Geval {
        const char *soort;
        const char *tabel;
    };
    // Each half gets a child and a database of its own, so the orders are not judged on what the
    // notes run left behind.
    for (const Geval &g : {Geval{"eab", "EAB"}, Geval{"orders", "ORDERS"}}) {
        SCOPED_TRACE(g.soort);
        QProcessEnvironment omgeving;
        omgeving.insert(QString::fromLatin1(kOpschonenOmgeving), QString::fromLatin1(g.soort));
        // The pattern matches only the child test above. The tests in the group Opschonen, this
        // one among them, fall outside it, so the child does not start children itself.
        testsupport::Kindproces kind(QStringLiteral("OpschonenKind.*"), omgeving);
        const QString tellen = QStringLiteral("select count(*) from %1").arg(QLatin1String(g.tabel));
        {
            // Qt keeps connections by name for the whole process, hence a name of its own for each
            // pass.
            const QString kijker = QStringLiteral("kijker-") + QString::fromLatin1(g.soort);
            // Empty until the child has reported its database; there is no path to connect to
            // before that.
            std::optional<QSqlDatabase> db;
            // The condition is tried again and again, and the child is killed once it holds. This
            // second connection sees only committed deletes, so the count can drop from 601 to 300
            // midway only if the clean-up commits as it goes. In one big transaction it would stay
            // at 601 until the end.
            ASSERT_TRUE(kind.doodZodra([&] {
                if (!kind.uitvoer().contains(QStringLiteral("GEVULD\n")))
                    return false;
                if (!db) {
                    db = platform::addConnection(kijker, kind.database(), {});
                    // Throwing ends the wait with the reason. Returning false would leave db set
                    // but closed, and later rounds would query it in vain.
                    if (!db->open())
                        throw std::runtime_error(db->lastError().text().toStdString());
                }
                QSqlQuery q(*db);
                // A query that fails counts as "not yet" and is tried again in the next round.
                return q.exec(tellen) && q.next() && q.value(0).toInt() <= kOudeRecords / 2;
            })) << kind.uitvoer().toStdString();
            // The order matters: Qt wants no QSqlDatabase object of a connection alive when it is
            // removed by name. The query is local to the lambda and is gone by now.
            db.reset();
            QSqlDatabase::removeDatabase(kijker);
        }
        EXPECT_FALSE(kind.uitvoer().contains(QStringLiteral("KLAAR"))) << kind.uitvoer().toStdString();

        // Takes over the database the child left behind instead of making a new one. Declared
        // before fx, so it is destroyed after it.
        testsupport::TestDatabase overgebleven(kind.database());
        testsupport::TestDM fx(overgebleven);
        EXPECT_EQ(nietHeel(fx), QStringList{});
        // Killed halfway: old ones went, old ones stayed.
        const int over = fx.dm.Get_IntValue(tellen);
        // The table started with 600 old records and the new one, 601 in all. Below 601 means that
        // something was deleted, above 1 that old records are left for the next clean-up.
        EXPECT_LT(over, kOudeRecords + 1);
        EXPECT_GT(over, 1);

        // A new clean-up on the same database, with no knowledge of the broken run: it has to find
        // the remaining old records by date alone.
        DataOpschonen opschonen(fx.dm);
        fx.dialogs.answerYes();
        EXPECT_TRUE(Opschonen(fx.dialogs, opschonen, oudeKeuze(QLatin1String(g.soort) == QLatin1String("eab"))));
        EXPECT_EQ(fx.dialogs.texts().value(1), QStringLiteral("De gegevens zijn opgeschoond"));
        EXPECT_EQ(nietHeel(fx), QStringList{});
        // Only number 1, dated 2026, may be left.
        EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER from %1").arg(QLatin1String(g.tabel))), QStringList{QStringLiteral("1")});
    }
}

TEST(OpschonenVenster, StartsAtTheOldestRowsAndCountsPerChoice)
{
    testsupport::TestDM fx;
    vulGegevens(fx);
    TDMAlg alg{fx.dm};
    TfrmOh_Opschonen venster({fx.dm, alg, platform::installedDialogs()});
    // The dates come from the data: note 1 is of 1 March 2024 and order 10 of 1 February 2024. The
    // order's time of 10:00 is dropped, as the field holds a date.
    EXPECT_EQ(venster.dtEAB->date(), QDate(2024, 3, 1));
    EXPECT_EQ(venster.dtOrders->date(), QDate(2024, 2, 1));
    // Only strictly older rows count, so at the oldest date the label shows 0 of the 2 notes.
    EXPECT_EQ(venster.lbEAB->text(), QStringLiteral("0  ( van 2  )"));
    // With the bound moved to 2025 and the box ticked, note 1 falls before it and the label goes
    // from 0 to 1; the total of 2 stays.
    venster.dtEAB->setDate(QDate(2025, 1, 1));
    venster.cbEAB->setChecked(true);
    EXPECT_EQ(venster.lbEAB->text(), QStringLiteral("1  ( van 2  )"));
    // The orders keep their own date and box, so their count stays 0. The comparison is exact, and
    // this label ends in a space that the one for the notes does not have.
    EXPECT_EQ(venster.lbOrders->text(), QStringLiteral("0  ( van 2  ) "));
}
