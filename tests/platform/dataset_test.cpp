// The dataset against a real Firebird file: opening and navigating, fields,
// parameters, and editing and writing back.
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"
#include "tests/platform/datasettest.h"
#include "tests/support/scripteddialogs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace platform;
using datasettest::DatasetTest;

// Follows the cursor through one open dataset, each step starting where the previous one left it.
// Record numbers count from 1, and running into either end leaves the cursor on the outermost row
// with bof() or eof() set.
TEST_F(DatasetTest, OpensAndNavigates)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    EXPECT_EQ(cds.state(), DatasetState::Inactive);
    openKopers(cds);
    EXPECT_TRUE(cds.active());
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recordCount(), 5);
    EXPECT_EQ(cds.fieldCount(), 7);
    EXPECT_TRUE(cds.bof());
    EXPECT_FALSE(cds.eof());
    EXPECT_EQ(cds.recNo(), 1);

    cds.next();
    EXPECT_FALSE(cds.bof());
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("naam")).asString(), QStringLiteral("Anemoon"));
    cds.last();
    EXPECT_TRUE(cds.eof());
    EXPECT_EQ(cds.recNo(), 5);
    cds.next(); // stays on the last record
    EXPECT_TRUE(cds.eof());
    EXPECT_EQ(cds.recNo(), 5);
    cds.prior();
    EXPECT_FALSE(cds.eof());
    EXPECT_EQ(cds.recNo(), 4);
    // The result is the distance really travelled, with its sign: from record 4 only three steps
    // back are possible, so -10 gives -3.
    EXPECT_EQ(cds.moveBy(-10), -3);
    EXPECT_TRUE(cds.bof());
    EXPECT_EQ(cds.recNo(), 1);
    cds.setRecNo(3);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);

    EXPECT_EQ(numbers(cds), (QList<int>{1, 2, 3, 4, 5}));
    QList<int> backwards;
    cds.last();
    // The loop reads record 1 only because arriving there does not set bof() yet. From 2, prior()
    // lands on 1 with bof() false; the number is read, and the next prior() cannot move and sets
    // the flag. Were it set on arrival, the list would end at 2.
    while (!cds.bof()) {
        backwards.append(cds.fieldByName(QStringLiteral("NUMMER")).asInteger());
        cds.prior();
    }
    EXPECT_EQ(backwards, (QList<int>{5, 4, 3, 2, 1}));

    cds.setRecNo(4);
    // The mark is taken on record 4 and the cursor moved away first, so that gotoBookmark() has a
    // distance to cover.
    const Bookmark mark = cds.bookmark();
    cds.first();
    cds.gotoBookmark(mark);
    EXPECT_EQ(cds.recNo(), 4);

    cds.close();
    EXPECT_FALSE(cds.active());
    // A closed dataset refuses the read, where an open one without rows answers with a null.
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NAAM")).value(), DatasetError);
}

// With no row to stand on, both end flags hold at once and the record number is 0. Reading is
// still allowed and gives nulls, but deleting has no row to work on and throws.
TEST_F(DatasetTest, EmptyResultIsBofAndEof)
{
    Dataset cds;
    openKopers(cds, QStringLiteral("select * from KOPERS where NUMMER < 0"));
    EXPECT_TRUE(cds.isEmpty());
    EXPECT_TRUE(cds.bof());
    EXPECT_TRUE(cds.eof());
    EXPECT_EQ(cds.recNo(), 0);
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("NAAM")).isNull());
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QString());
    EXPECT_THROW(cds.del(), DatasetError);
}

TEST_F(DatasetTest, FieldsReadTypedValuesTrimmedAndInDutch)
{
    Dataset cds;
    openKopers(cds);
    // These references are fetched once and used until the end of the test. A Field belongs to the
    // column, not to a row: after each next() the same reference reads the new current record.
    Field &nummer = cds.fieldByName(QStringLiteral("NUMMER"));
    // The name is written in another case than the column on purpose, as lookup ignores case.
    Field &naam = cds.fieldByName(QStringLiteral("Naam"));
    Field &zichtbaar = cds.fieldByName(QStringLiteral("ZICHTBAAR"));
    Field &bedrag = cds.fieldByName(QStringLiteral("BEDRAG"));
    Field &datum = cds.fieldByName(QStringLiteral("DATUM"));
    // Field indexes count from 0, unlike record numbers.
    EXPECT_EQ(nummer.index(), 0);
    EXPECT_EQ(nummer.dataType(), QMetaType::Int);
    EXPECT_EQ(naam.dataType(), QMetaType::QString);
    EXPECT_EQ(naam.size(), 40);
    EXPECT_EQ(zichtbaar.size(), 1);
    EXPECT_TRUE(zichtbaar.isFixedChar());
    EXPECT_EQ(datum.dataType(), QMetaType::QDate);
    // findField() is the lookup for a column that may be missing; fieldByName() throws for the
    // same name, with the name in its message.
    EXPECT_EQ(cds.findField(QStringLiteral("ONBEKEND")), nullptr);
    try {
        cds.fieldByName(QStringLiteral("ONBEKEND"));
        ADD_FAILURE();
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Veld 'ONBEKEND' niet gevonden")));
    }

    EXPECT_EQ(zichtbaar.asString(), QStringLiteral("J")); // not "J   "
    EXPECT_TRUE(zichtbaar.asBoolean());
    EXPECT_EQ(bedrag.asFloat(), 10.5);
    // Display text follows Dutch notation with a decimal comma, while asFloat() gives the bare
    // number.
    EXPECT_EQ(bedrag.displayText(), QStringLiteral("10,5"));
    EXPECT_EQ(datum.asDate(), QDate(2024, 1, 15));
    EXPECT_EQ(datum.displayText(), QStringLiteral("15-01-2024"));
    EXPECT_EQ(datum.asDateTime(), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    // The pattern itself is written with a point for decimals and a comma for thousands; the
    // output still comes out in Dutch, so 10.5 becomes 10,50.
    bedrag.setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(bedrag.displayText(), QStringLiteral("10,50"));
    // The hook's text replaces the display text only. It starts from asString(), because
    // displayText() is the call that runs the hook.
    naam.onGetText = [](const Field &f, QString &text) { text = QStringLiteral("<%1>").arg(f.asString()); };
    EXPECT_EQ(naam.displayText(), QStringLiteral("<Bloemen BV>"));

    cds.next(); // nulls read as defaults
    EXPECT_TRUE(bedrag.isNull());
    EXPECT_EQ(bedrag.asFloat(), 0.0);
    EXPECT_EQ(bedrag.asInteger(), 0);
    EXPECT_FALSE(datum.asDate().isValid());
    EXPECT_EQ(bedrag.displayText(), QString());
    // An empty column may come back as an invalid QVariant or as a valid one that is null; only a
    // valid value that is not null fails here.
    EXPECT_FALSE(bedrag.value().isValid() && !bedrag.value().isNull());

    // The third record has letters outside ASCII, which must survive the character set of the
    // connection.
    cds.next();
    EXPECT_EQ(naam.asString(), QStringLiteral("Café Ëlla"));
}

TEST_F(DatasetTest, SettingAFieldNeedsEditOrInsertMode)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    openKopers(cds);
    // Caught by hand because the text matters: it starts with the dataset's name, so a message
    // tells which dataset refused.
    try {
        cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("x"));
        ADD_FAILURE();
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Dataset niet in bewerk- of invoegmodus")));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("cdsKopers")));
    }
    cds.edit();
    // Text that is no number is refused for an integer column, and the refusal does not end edit
    // mode: the assignments below still work.
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NUMMER")).setAsString(QStringLiteral("geen getal")), DatasetError);
    // Text is read in the same Dutch notation in which it is shown: a comma for decimals, and day
    // before month, so 03-02-2025 is 3 February.
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsString(QStringLiteral("1,25"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("BEDRAG")).asFloat(), 1.25);
    cds.fieldByName(QStringLiteral("DATUM")).setAsString(QStringLiteral("03-02-2025"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DATUM")).asDate(), QDate(2025, 2, 3));
    // Empty text clears a date to null and is not refused as an invalid date.
    cds.fieldByName(QStringLiteral("DATUM")).setAsString(QString());
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("DATUM")).isNull());
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("N  "));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("N"));
    // None of the assignments above were posted, so cancel() drops them together: BEDRAG goes from
    // 1.25 back to 10.5 and no change is left to apply.
    cds.cancel();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("BEDRAG")).asFloat(), 10.5); // cancel restores the buffer
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(DatasetTest, ParametersAreBoundByName)
{
    Dataset cds;
    cds.setConnectionName(fixture.name());
    // The ':geen' between quotes is plain text. If it were taken for a parameter, the later open()
    // would fail as well, since it never gets a value.
    cds.setCommandText(QStringLiteral("select NUMMER from KOPERS where NUMMER > :MIN and ZICHTBAAR = :zichtbaar "
                                      "and NAAM <> ':geen' order by NUMMER"));
    // Set as min while the statement says :MIN, as parameter names ignore case too.
    cds.setParam(QStringLiteral("min"), 1);
    EXPECT_THROW(cds.open(), DatasetError); // :zichtbaar has no value
    cds.setParam(QStringLiteral("ZICHTBAAR"), QStringLiteral("J"));
    cds.open();
    EXPECT_EQ(numbers(cds), (QList<int>{3}));
    cds.close();
    // Only MIN changes; ZICHTBAAR keeps its J across the close. With NUMMER > 1 record 3 was the
    // only match, with NUMMER > 0 record 1 joins it.
    cds.setParam(QStringLiteral("MIN"), 0);
    cds.open();
    EXPECT_EQ(numbers(cds), (QList<int>{1, 3}));
}

// Makes one change of each kind and follows them from the dataset's memory into the table. The
// final comparison covers all rows, so a write to any row that was not touched would show as well.
TEST_F(DatasetTest, EditInsertDeleteAndApplyUpdatesWriteExactlyThoseRows)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    openKopers(cds);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 2));
    cds.edit();
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Anemoon & Zn"));
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(2.75);
    cds.post();
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    // After post() the old value is still the one read from the database, as the change has not
    // been applied yet.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).oldValue().toString(), QStringLiteral("Anemoon"));
    EXPECT_EQ(cds.updateStatus(), UpdateStatus::Modified);

    cds.append();
    EXPECT_EQ(cds.state(), DatasetState::Insert);
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(6);
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Zoë Kwekerij"));
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    cds.fieldByName(QStringLiteral("DATUM")).setAsDate(QDate(2025, 3, 1));
    cds.post();
    EXPECT_EQ(cds.recordCount(), 6);
    EXPECT_EQ(cds.recNo(), 6);

    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 4));
    // Deleting moves the cursor to the row that followed, so record 5 is current afterwards. The
    // count goes from 6, with the appended row, to 5.
    cds.del();
    EXPECT_EQ(cds.recordCount(), 5);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);
    // One modified, one inserted and one deleted row. The two fields edited in row 2 count as a
    // single change.
    EXPECT_EQ(cds.changeCount(), 3);

    // Nothing reaches the database before applyUpdates.
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from KOPERS")).toInt(), 5);
    // The result is the number of rows that failed, so 0 means everything was written; the reason
    // for a failure is in lastApplyError().
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(cds.changeCount(), 0);
    // Row 4 is gone, and the columns of row 6 that were never set are stored as null.
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")),
              (QStringList{QStringLiteral("1|Bloemen BV|J|10.5|2024-01-15|0|12"),
                           QStringLiteral("2|Anemoon & Zn|N|2.75|<null>|4|12"),
                           QStringLiteral("3|Café Ëlla|J|3.25|2024-02-01|4|7"),
                           QStringLiteral("5|anemoon|N|7|2024-01-15|0|<null>"),
                           QStringLiteral("6|Zoë Kwekerij|J|<null>|2025-03-01|<null>|<null>")}));
    // Once applied, the new name has become the old value against which a later edit is compared.
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).oldValue().toString(), QStringLiteral("Anemoon & Zn"));

    // A reopen reads back the accented text as written.
    cds.close();
    cds.open();
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 6));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Zoë Kwekerij"));
}

TEST_F(DatasetTest, UpdateWritesOnlyTheChangedColumns)
{
    Dataset cds;
    // BEDRAG as a counter the program moves: its move elsewhere refuses no
    // save of the rest (another field a grower changed would, see
    // wijzigingelders_test.cpp), and the save leaves it as moved.
    cds.setProgramMovedFields({QStringLiteral("BEDRAG")});
    openKopers(cds);
    // Another workstation moves BEDRAG of row 1 after we read it.
    fixture.exec(QStringLiteral("update KOPERS set BEDRAG = 99 where NUMMER = 1"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen NV"));
    cds.post();
    // If the update also wrote the columns that were not edited, BEDRAG would go back to the 10.5
    // read at open and the 99 below would be lost.
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM, BEDRAG from KOPERS where NUMMER = 1")),
              QStringList{QStringLiteral("Bloemen NV|99")});

    // An edit that changes nothing is no change.
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen NV"));
    cds.post();
    EXPECT_EQ(cds.changeCount(), 0);
}

// Queues an update, a delete and an insert of which only the insert is wrong. The two good changes
// must not stay behind in the table when the third fails.
TEST_F(DatasetTest, FailedApplyRollsBackKeepsChangesAndCancelUpdatesRestores)
{
    Dataset cds;
    openKopers(cds);
    // The state of the whole table, compared after the failed apply and again at the end.
    const QStringList before = fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Gewijzigd"));
    cds.post();
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    cds.del();
    cds.append();
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(2); // primary key violation
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Dubbel"));
    cds.post();
    ASSERT_EQ(cds.changeCount(), 3);

    // Asks only for more than zero, as the point is that the apply failed and not how many rows it
    // counted.
    EXPECT_GT(cds.applyUpdates(0), 0);
    EXPECT_FALSE(cds.lastApplyError().isEmpty());
    // The changes stay queued after the failure, so the user's work is not lost and can be
    // corrected or cancelled.
    EXPECT_EQ(cds.changeCount(), 3);
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")), before);

    // Undoes all three kinds in memory: the edited name returns, the appended row disappears and
    // deleted row 3 is back in its old place between 2 and 4.
    cds.cancelUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(numbers(cds), (QList<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen BV"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Café Ëlla"));
    // With nothing queued an apply succeeds and leaves the table alone, which shows that the
    // cancelled changes are really gone.
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")), before);
}

// Two ways in which an apply can fail: an error from the database is counted in the result, while
// a row that vanished ends the action with an exception.
TEST_F(DatasetTest, NotNullViolationAndVanishedRowAreErrors)
{
    Dataset cds;
    openKopers(cds, QStringLiteral("select NUMMER, NAAM from KOPERS order by NUMMER"));
    // NUMMER is left unset and goes out as null. The dataset accepts this at post(); the refusal
    // comes only with applyUpdates().
    cds.append();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Zonder nummer"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 1);
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from KOPERS")).toInt(), 5);
    // Without this the refused insert would stay queued, and it would fail again in the next apply
    // and add to its change count.
    cds.cancelUpdates();
    EXPECT_EQ(cds.recordCount(), 5);

    // Someone else deleted row 2: updating it finds nothing, which is told
    // through the dataset's answerer and stops the action
    // (wijzigingelders_test.cpp); the change stays.
    testsupport::ScriptedDialogs vragen;
    // The answer is prepared beforehand, because the question is asked in the middle of
    // applyUpdates().
    vragen.answerCancel();
    cds.setAnswerer(vragen);
    // Deleted behind the dataset's back. The row is still in its memory, so locate() and edit()
    // below succeed and only the write finds out.
    fixture.exec(QStringLiteral("delete from KOPERS where NUMMER = 2"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 2));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Weg"));
    cds.post();
    EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
    // The reason is recorded even though applyUpdates() left through an exception and returned no
    // count.
    EXPECT_EQ(cds.lastApplyError(), QStringLiteral("Record niet gevonden of gewijzigd door een andere gebruiker"));
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(DatasetTest, WithoutAPrimaryKeyRowsAreFoundByAllTheirValues)
{
    fixture.exec(QStringLiteral("create table NOTITIES (DAG date, TEKST varchar(20), AANTAL integer)"));
    fixture.exec(QStringLiteral("insert into NOTITIES values ('2024-05-01', 'een', 1)"));
    // Differs from the row above in AANTAL alone, so a delete that matched on fewer columns would
    // take both rows.
    fixture.exec(QStringLiteral("insert into NOTITIES values ('2024-05-01', 'een', 2)"));
    // The null in DAG tests the search condition: in SQL a comparison with = is never true for
    // null, so this row is found only if null is matched separately.
    fixture.exec(QStringLiteral("insert into NOTITIES values (null, 'twee', 2)"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select n.* from NOTITIES n order by AANTAL, TEKST"));
    // Taken from the query's from clause, without the alias n.
    EXPECT_EQ(cds.updateTableName(), QStringLiteral("NOTITIES"));
    // The order by AANTAL, TEKST gives een 1, een 2, twee 2, so the third record is the one with
    // the null date.
    cds.setRecNo(3);
    cds.edit();
    cds.fieldByName(QStringLiteral("AANTAL")).setAsInteger(3);
    cds.post();
    // The delete hits een 1. What remains is een 2, untouched, and twee with its AANTAL raised to
    // 3.
    cds.first();
    cds.del();
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("select DAG, TEKST, AANTAL from NOTITIES order by AANTAL")),
              (QStringList{QStringLiteral("2024-05-01|een|2"), QStringLiteral("<null>|twee|3")}));
}

// The table's description cannot be read (the name is longer than the
// catalogue holds): the write-back stops with the database's reason, and
// nothing is written.
TEST_F(DatasetTest, AFailingReadOfTheTableDescriptionThrowsItsReason)
{
    Dataset cds;
    openKopers(cds);
    // Overrules the table name found in the query; the rows themselves were read from KOPERS
    // without trouble.
    cds.setUpdateTableName(QString(40, u'K'));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Niet geschreven"));
    cds.post();
    // This failure arrives as an exception with a reason and a detail, not as a count of failed
    // rows.
    try {
        cds.applyUpdates(0);
        ADD_FAILURE();
    } catch (const SqlFout &fout) {
        // In the grower's words; the engine's own text for the log.
        EXPECT_TRUE(fout.reden().startsWith(QStringLiteral("Een tekst is te lang voor zijn veld"))) << fout.reden().toStdString();
        EXPECT_TRUE(fout.detail().contains(QStringLiteral("truncation"))) << fout.detail().toStdString();
    }
    // The edit is still queued, so the failure has cost the user nothing.
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(DatasetTest, JoinedAndComputedColumnsAreNotWritten)
{
    Dataset cds;
    // Only NUMMER and NAAM are columns of KOPERS itself; OMSCHRIJVING comes from the joined table
    // and DUBBEL is calculated.
    openKopers(cds, QStringLiteral("select k.NUMMER, k.NAAM, p.OMSCHRIJVING, k.NUMMER * 2 as DUBBEL "
                                   "from KOPERS k left join PRODUKTEN p on p.PRODUKT = k.PRODUKT order by k.NUMMER"));
    EXPECT_EQ(cds.updateTableName(), QStringLiteral("KOPERS"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Nieuw"));
    // Both foreign columns can be set in memory without an error. The apply leaves them out and
    // still reports success, since NAAM was written.
    cds.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Niet schrijven"));
    cds.fieldByName(QStringLiteral("DUBBEL")).setAsInteger(0);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")), QStringList{QStringLiteral("Nieuw")});
    // Read straight from PRODUKTEN, where a write that followed the join would have changed the
    // description.
    EXPECT_EQ(fixture.rows(QStringLiteral("select OMSCHRIJVING from PRODUKTEN where PRODUKT = 12")),
              QStringList{QStringLiteral("Roos")});
}

TEST_F(DatasetTest, OtherColumnTypesRoundTrip)
{
    fixture.exec(QStringLiteral("create table SOORTEN (ID integer not null primary key, GROOT bigint, "
                                "PRIJS numeric(15,2), MOMENT timestamp, TIJD time, MEMO blob sub_type text, KLEIN smallint)"));
    // Only the key is filled, so every other column starts as null and each assignment below is a
    // real change that must be written.
    fixture.exec(QStringLiteral("insert into SOORTEN (ID) values (1)"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select * from SOORTEN"));
    cds.edit();
    // Too large for 32 bits, so a detour through int anywhere on the way would spoil it.
    cds.fieldByName(QStringLiteral("GROOT")).setAsLargeInt(1234567890123LL);
    cds.fieldByName(QStringLiteral("PRIJS")).setAsFloat(12.34);
    cds.fieldByName(QStringLiteral("MOMENT")).setAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(13, 45, 10)));
    // The time goes in through the general setValue() and comes out through value() as a QVariant.
    cds.fieldByName(QStringLiteral("TIJD")).setValue(QTime(8, 30));
    cds.fieldByName(QStringLiteral("MEMO")).setAsString(QStringLiteral("Regel één\nRegel twee"));
    cds.fieldByName(QStringLiteral("KLEIN")).setAsInteger(-7);
    cds.post();
    ASSERT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    // Reopening makes the checks below read from the database and not from the values just set in
    // memory.
    cds.close();
    cds.open();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("GROOT")).asLargeInt(), 1234567890123LL);
    // PRIJS is stored as a decimal with two places and read as a double, so a difference in the
    // last bits is allowed.
    EXPECT_DOUBLE_EQ(cds.fieldByName(QStringLiteral("PRIJS")).asFloat(), 12.34);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MOMENT")).asDateTime(), QDateTime(QDate(2024, 6, 1), QTime(13, 45, 10)));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MOMENT")).displayText(), QStringLiteral("01-06-2024 13:45:10"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TIJD")).value().toTime(), QTime(8, 30));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MEMO")).asString(), QStringLiteral("Regel één\nRegel twee"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("KLEIN")).asInteger(), -7);
}

// A typed read of a column of its own type takes the value as it is; of any
// other type it converts, refuses what is no such value with its reason, and
// reads a null as the type's default.
TEST_F(DatasetTest, TypedReadsOfOwnAndOtherTypes)
{
    Dataset cds;
    // RDB$DATABASE is Firebird's system table with exactly one row, which makes the select give
    // one record of casts.
    openKopers(cds, QStringLiteral("select cast(-7 as integer) GETAL, cast(1234567890123 as bigint) GROOT, "
                                   "cast(2.5 as double precision) KOMMA, cast('2024-06-01' as date) DAG, "
                                   "cast('2024-06-01 13:45:10' as timestamp) MOMENT, cast(' 42 ' as varchar(9)) TEKST, "
                                   "cast('J' as char(3)) VLAG, cast('twee' as varchar(9)) WOORD, "
                                   "cast(null as timestamp) LEEG from RDB$DATABASE"));
    // Looks the field up again on each call, so it can also be used after the close at the end.
    const auto veld = [&cds](const char *naam) -> Field & { return cds.fieldByName(QString::fromLatin1(naam)); };
    const QDate dag(2024, 6, 1);
    // Conversions worth knowing: the double 2.5 read as an integer is rounded to 3, not cut to 2;
    // blanks around ' 42 ' do not matter; any number but zero is true; and the padding of a
    // char(3) does not stop 'J' from being true.
    const struct {
        const char *veld;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        QVariant (*lees)(const Field &);
        QVariant verwacht;
    } gevallen[] = {
        {"GETAL", [](const Field &f) { return QVariant(f.asInteger()); }, -7},
        {"GETAL", [](const Field &f) { return QVariant(qlonglong(f.asLargeInt())); }, qlonglong(-7)},
        {"GETAL", [](const Field &f) { return QVariant(f.asFloat()); }, -7.0},
        {"GETAL", [](const Field &f) { return QVariant(f.asBoolean()); }, true},
        {"GROOT", [](const Field &f) { return QVariant(qlonglong(f.asLargeInt())); }, qlonglong(1234567890123LL)},
        {"KOMMA", [](const Field &f) { return QVariant(f.asFloat()); }, 2.5},
        {"KOMMA", [](const Field &f) { return QVariant(f.asInteger()); }, 3},
        {"DAG", [](const Field &f) { return QVariant(f.asDate()); }, dag},
        {"DAG", [](const Field &f) { return QVariant(f.asDateTime()); }, QDateTime(dag, QTime(0, 0))},
        {"MOMENT", [](const Field &f) { return QVariant(f.asDateTime()); }, QDateTime(dag, QTime(13, 45, 10))},
        {"MOMENT", [](const Field &f) { return QVariant(f.asDate()); }, dag},
        {"TEKST", [](const Field &f) { return QVariant(f.asInteger()); }, 42},
        {"TEKST", [](const Field &f) { return QVariant(f.asFloat()); }, 42.0},
        {"VLAG", [](const Field &f) { return QVariant(f.asBoolean()); }, true},
        {"LEEG", [](const Field &f) { return QVariant(f.asDateTime().isValid()); }, false},
        {"LEEG", [](const Field &f) { return QVariant(f.asInteger()); }, 0},
        {"LEEG", [](const Field &f) { return QVariant(f.isNull()); }, true},
        {"LEEG", [](const Field &f) { return QVariant(f.asString()); }, QString()},
    };
    for (const auto &g : gevallen) {
        const QVariant gelezen = g.lees(veld(g.veld));
        // The type is checked separately because QVariant compares numbers by value: an int -7
        // would pass as equal to the expected -7.0.
        EXPECT_EQ(gelezen.userType(), g.verwacht.userType()) << g.veld;
        EXPECT_EQ(gelezen, g.verwacht) << g.veld << " " << gelezen.toString().toStdString();
    }
    // Text that is no number throws and does not read as 0, which is reserved for null; the
    // message names both the value and the field.
    try {
        veld("WOORD").asInteger();
        ADD_FAILURE();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'twee' is geen geldige waarde voor veld 'WOORD'"));
    }
    cds.close();
    // GETAL held a valid -7 a moment ago, so the exception comes from the dataset being closed and
    // not from the value.
    EXPECT_THROW(veld("GETAL").asInteger(), DatasetError);
}
