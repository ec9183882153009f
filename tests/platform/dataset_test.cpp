// The dataset against a real Firebird file: opening and navigating, fields,
// editing and writing back, locate and lookup, indexes, clones, calculated and
// lookup fields, events, and the memory a row takes.
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"
#include "tests/platform/datasetfixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace platform;
using datasettest::DatasetDatabase;

namespace {

class DatasetTest : public ::testing::Test {
protected:
    DatasetTest() { fixture.createKopers(); }

    void openKopers(Dataset &cds, const QString &sql = QStringLiteral("select * from KOPERS order by NUMMER"))
    {
        cds.setConnectionName(fixture.name());
        cds.setCommandText(sql);
        cds.open();
    }

    // NUMMER of every visible row in order, moving through the dataset.
    static QList<int> numbers(Dataset &cds)
    {
        QList<int> result;
        cds.first();
        while (!cds.eof()) {
            result.append(cds.fieldByName(QStringLiteral("NUMMER")).asInteger());
            cds.next();
        }
        return result;
    }

    DatasetDatabase fixture;
};

} // namespace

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
    EXPECT_EQ(cds.moveBy(-10), -3);
    EXPECT_TRUE(cds.bof());
    EXPECT_EQ(cds.recNo(), 1);
    cds.setRecNo(3);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);

    EXPECT_EQ(numbers(cds), (QList<int>{1, 2, 3, 4, 5}));
    QList<int> backwards;
    cds.last();
    while (!cds.bof()) {
        backwards.append(cds.fieldByName(QStringLiteral("NUMMER")).asInteger());
        cds.prior();
    }
    EXPECT_EQ(backwards, (QList<int>{5, 4, 3, 2, 1}));

    cds.setRecNo(4);
    const Bookmark mark = cds.bookmark();
    cds.first();
    cds.gotoBookmark(mark);
    EXPECT_EQ(cds.recNo(), 4);

    cds.close();
    EXPECT_FALSE(cds.active());
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NAAM")).value(), DatasetError);
}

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
    Field &nummer = cds.fieldByName(QStringLiteral("NUMMER"));
    Field &naam = cds.fieldByName(QStringLiteral("Naam"));
    Field &zichtbaar = cds.fieldByName(QStringLiteral("ZICHTBAAR"));
    Field &bedrag = cds.fieldByName(QStringLiteral("BEDRAG"));
    Field &datum = cds.fieldByName(QStringLiteral("DATUM"));
    EXPECT_EQ(nummer.index(), 0);
    EXPECT_EQ(nummer.dataType(), QMetaType::Int);
    EXPECT_EQ(naam.dataType(), QMetaType::QString);
    EXPECT_EQ(naam.size(), 40);
    EXPECT_EQ(zichtbaar.size(), 1);
    EXPECT_TRUE(zichtbaar.isFixedChar());
    EXPECT_EQ(datum.dataType(), QMetaType::QDate);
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
    EXPECT_EQ(bedrag.displayText(), QStringLiteral("10,5"));
    EXPECT_EQ(datum.asDate(), QDate(2024, 1, 15));
    EXPECT_EQ(datum.displayText(), QStringLiteral("15-01-2024"));
    EXPECT_EQ(datum.asDateTime(), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    bedrag.setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(bedrag.displayText(), QStringLiteral("10,50"));
    naam.onGetText = [](const Field &f, QString &text) { text = QStringLiteral("<%1>").arg(f.asString()); };
    EXPECT_EQ(naam.displayText(), QStringLiteral("<Bloemen BV>"));

    cds.next(); // nulls read as defaults
    EXPECT_TRUE(bedrag.isNull());
    EXPECT_EQ(bedrag.asFloat(), 0.0);
    EXPECT_EQ(bedrag.asInteger(), 0);
    EXPECT_FALSE(datum.asDate().isValid());
    EXPECT_EQ(bedrag.displayText(), QString());
    EXPECT_FALSE(bedrag.value().isValid() && !bedrag.value().isNull());

    cds.next();
    EXPECT_EQ(naam.asString(), QStringLiteral("Café Ëlla"));
}

TEST_F(DatasetTest, SettingAFieldNeedsEditOrInsertMode)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    openKopers(cds);
    try {
        cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("x"));
        ADD_FAILURE();
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Dataset niet in bewerk- of invoegmodus")));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("cdsKopers")));
    }
    cds.edit();
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NUMMER")).setAsString(QStringLiteral("geen getal")), DatasetError);
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsString(QStringLiteral("1,25"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("BEDRAG")).asFloat(), 1.25);
    cds.fieldByName(QStringLiteral("DATUM")).setAsString(QStringLiteral("03-02-2025"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DATUM")).asDate(), QDate(2025, 2, 3));
    cds.fieldByName(QStringLiteral("DATUM")).setAsString(QString());
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("DATUM")).isNull());
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("N  "));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("N"));
    cds.cancel();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("BEDRAG")).asFloat(), 10.5); // cancel restores the buffer
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(DatasetTest, ParametersAreBoundByName)
{
    Dataset cds;
    cds.setConnectionName(fixture.name());
    cds.setCommandText(QStringLiteral("select NUMMER from KOPERS where NUMMER > :MIN and ZICHTBAAR = :zichtbaar "
                                      "and NAAM <> ':geen' order by NUMMER"));
    cds.setParam(QStringLiteral("min"), 1);
    EXPECT_THROW(cds.open(), DatasetError); // :zichtbaar has no value
    cds.setParam(QStringLiteral("ZICHTBAAR"), QStringLiteral("J"));
    cds.open();
    EXPECT_EQ(numbers(cds), (QList<int>{3}));
    cds.close();
    cds.setParam(QStringLiteral("MIN"), 0);
    cds.open();
    EXPECT_EQ(numbers(cds), (QList<int>{1, 3}));
}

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
    cds.del();
    EXPECT_EQ(cds.recordCount(), 5);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);
    EXPECT_EQ(cds.changeCount(), 3);

    // Nothing reaches the database before applyUpdates.
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from KOPERS")).toInt(), 5);
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")),
              (QStringList{QStringLiteral("1|Bloemen BV|J|10.5|2024-01-15|0|12"),
                           QStringLiteral("2|Anemoon & Zn|N|2.75|<null>|4|12"),
                           QStringLiteral("3|Café Ëlla|J|3.25|2024-02-01|4|7"),
                           QStringLiteral("5|anemoon|N|7|2024-01-15|0|<null>"),
                           QStringLiteral("6|Zoë Kwekerij|J|<null>|2025-03-01|<null>|<null>")}));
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
    openKopers(cds);
    // Another user changes BEDRAG of row 1 after we read it.
    fixture.exec(QStringLiteral("update KOPERS set BEDRAG = 99 where NUMMER = 1"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen NV"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM, BEDRAG from KOPERS where NUMMER = 1")),
              QStringList{QStringLiteral("Bloemen NV|99")});

    // An edit that changes nothing is no change.
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen NV"));
    cds.post();
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(DatasetTest, FailedApplyRollsBackKeepsChangesAndCancelUpdatesRestores)
{
    Dataset cds;
    openKopers(cds);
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

    EXPECT_GT(cds.applyUpdates(0), 0);
    EXPECT_FALSE(cds.lastApplyError().isEmpty());
    EXPECT_EQ(cds.changeCount(), 3);
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")), before);

    cds.cancelUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(numbers(cds), (QList<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen BV"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Café Ëlla"));
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select * from KOPERS order by NUMMER")), before);
}

TEST_F(DatasetTest, NotNullViolationAndVanishedRowAreErrors)
{
    Dataset cds;
    openKopers(cds, QStringLiteral("select NUMMER, NAAM from KOPERS order by NUMMER"));
    cds.append();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Zonder nummer"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 1);
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from KOPERS")).toInt(), 5);
    cds.cancelUpdates();
    EXPECT_EQ(cds.recordCount(), 5);

    // Someone else deleted row 2: updating it finds nothing, which is told
    // and stops the action (wijzigingelders_test.cpp); the change stays.
    fixture.exec(QStringLiteral("delete from KOPERS where NUMMER = 2"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 2));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Weg"));
    cds.post();
    EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
    EXPECT_EQ(cds.lastApplyError(), QStringLiteral("Record niet gevonden of gewijzigd door een andere gebruiker"));
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(DatasetTest, WithoutAPrimaryKeyRowsAreFoundByAllTheirValues)
{
    fixture.exec(QStringLiteral("create table NOTITIES (DAG date, TEKST varchar(20), AANTAL integer)"));
    fixture.exec(QStringLiteral("insert into NOTITIES values ('2024-05-01', 'een', 1)"));
    fixture.exec(QStringLiteral("insert into NOTITIES values ('2024-05-01', 'een', 2)"));
    fixture.exec(QStringLiteral("insert into NOTITIES values (null, 'twee', 2)"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select n.* from NOTITIES n order by AANTAL, TEKST"));
    EXPECT_EQ(cds.updateTableName(), QStringLiteral("NOTITIES"));
    cds.setRecNo(3);
    cds.edit();
    cds.fieldByName(QStringLiteral("AANTAL")).setAsInteger(3);
    cds.post();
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
    cds.setUpdateTableName(QString(40, u'K'));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Niet geschreven"));
    cds.post();
    try {
        cds.applyUpdates(0);
        ADD_FAILURE();
    } catch (const SqlFout &fout) {
        EXPECT_TRUE(fout.reden().contains(QStringLiteral("truncation"))) << fout.reden().toStdString();
    }
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(DatasetTest, JoinedAndComputedColumnsAreNotWritten)
{
    Dataset cds;
    openKopers(cds, QStringLiteral("select k.NUMMER, k.NAAM, p.OMSCHRIJVING, k.NUMMER * 2 as DUBBEL "
                                   "from KOPERS k left join PRODUKTEN p on p.PRODUKT = k.PRODUKT order by k.NUMMER"));
    EXPECT_EQ(cds.updateTableName(), QStringLiteral("KOPERS"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Nieuw"));
    cds.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Niet schrijven"));
    cds.fieldByName(QStringLiteral("DUBBEL")).setAsInteger(0);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")), QStringList{QStringLiteral("Nieuw")});
    EXPECT_EQ(fixture.rows(QStringLiteral("select OMSCHRIJVING from PRODUKTEN where PRODUKT = 12")),
              QStringList{QStringLiteral("Roos")});
}

TEST_F(DatasetTest, OtherColumnTypesRoundTrip)
{
    fixture.exec(QStringLiteral("create table SOORTEN (ID integer not null primary key, GROOT bigint, "
                                "PRIJS numeric(15,2), MOMENT timestamp, TIJD time, MEMO blob sub_type text, KLEIN smallint)"));
    fixture.exec(QStringLiteral("insert into SOORTEN (ID) values (1)"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select * from SOORTEN"));
    cds.edit();
    cds.fieldByName(QStringLiteral("GROOT")).setAsLargeInt(1234567890123LL);
    cds.fieldByName(QStringLiteral("PRIJS")).setAsFloat(12.34);
    cds.fieldByName(QStringLiteral("MOMENT")).setAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(13, 45, 10)));
    cds.fieldByName(QStringLiteral("TIJD")).setValue(QTime(8, 30));
    cds.fieldByName(QStringLiteral("MEMO")).setAsString(QStringLiteral("Regel één\nRegel twee"));
    cds.fieldByName(QStringLiteral("KLEIN")).setAsInteger(-7);
    cds.post();
    ASSERT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    cds.close();
    cds.open();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("GROOT")).asLargeInt(), 1234567890123LL);
    EXPECT_DOUBLE_EQ(cds.fieldByName(QStringLiteral("PRIJS")).asFloat(), 12.34);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MOMENT")).asDateTime(), QDateTime(QDate(2024, 6, 1), QTime(13, 45, 10)));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MOMENT")).displayText(), QStringLiteral("01-06-2024 13:45:10"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TIJD")).value().toTime(), QTime(8, 30));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MEMO")).asString(), QStringLiteral("Regel één\nRegel twee"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("KLEIN")).asInteger(), -7);
}

TEST_F(DatasetTest, LocateAndLookup)
{
    Dataset cds;
    openKopers(cds);
    EXPECT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    EXPECT_EQ(cds.recNo(), 3);
    EXPECT_FALSE(cds.locate(QStringLiteral("NUMMER"), 42));
    EXPECT_EQ(cds.recNo(), 3); // not moved
    EXPECT_FALSE(cds.locate(QStringLiteral("NUMMER"), QStringLiteral("geen getal")));
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("anemoon")));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("ANEM"), LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 2);
    EXPECT_FALSE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("ANEM"), LocateOption::CaseInsensitive));
    EXPECT_TRUE(cds.locate(QStringLiteral("ZICHTBAAR;VESTIGING"), QVariantList{QStringLiteral("J"), 4}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QVariant(QMetaType::fromType<QString>())));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 4);
    EXPECT_TRUE(cds.locate(QStringLiteral("DATUM;BEDRAG"), QVariantList{QStringLiteral("15-01-2024"), 7}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);

    cds.first();
    EXPECT_EQ(cds.lookup(QStringLiteral("NUMMER"), 3, QStringLiteral("NAAM")).toString(), QStringLiteral("Café Ëlla"));
    EXPECT_EQ(cds.lookup(QStringLiteral("NUMMER"), 3, QStringLiteral("NAAM;VESTIGING")).toList(),
              (QVariantList{QStringLiteral("Café Ëlla"), 4}));
    EXPECT_TRUE(cds.lookup(QStringLiteral("NUMMER"), 42, QStringLiteral("NAAM")).isNull());
    EXPECT_EQ(cds.recNo(), 1);
}

TEST_F(DatasetTest, IndexesSortWithDescendingKeysAndNullsFirst)
{
    Dataset cds;
    openKopers(cds);
    cds.setIndexFieldNames(QStringLiteral("NAAM"));
    // Dutch order, capitals first among names that differ only in case.
    EXPECT_EQ(numbers(cds), (QList<int>{4, 2, 5, 1, 3})); // null, 'Anemoon', 'anemoon', 'Bloemen BV', 'Café Ëlla'
    cds.setIndexFieldNames(QStringLiteral("ZICHTBAAR;NUMMER"));
    EXPECT_EQ(numbers(cds), (QList<int>{1, 3, 4, 2, 5}));

    cds.addIndex(QStringLiteral("ixBedrag"), QStringLiteral("BEDRAG;NUMMER"), QStringLiteral("BEDRAG"));
    cds.setIndexName(QStringLiteral("ixBedrag"));
    EXPECT_TRUE(cds.indexFieldNames().isEmpty());
    EXPECT_EQ(numbers(cds), (QList<int>{1, 5, 3, 4, 2})); // 10.5, 7, 3.25, 0, null
    cds.addIndex(QStringLiteral("ixNaam"), QStringLiteral("NAAM"), QString(), QStringLiteral("NAAM"));
    cds.setIndexName(QStringLiteral("ixNaam"));
    EXPECT_EQ(numbers(cds), (QList<int>{4, 2, 5, 1, 3})); // equal names keep their order
    EXPECT_EQ(cds.indexDefs().size(), 2);
    EXPECT_THROW(cds.setIndexName(QStringLiteral("ixOnbekend")), DatasetError);
    EXPECT_THROW(cds.setIndexFieldNames(QStringLiteral("ONBEKEND")), DatasetError);

    // Posted rows take their place in the order; the current record moves with them.
    cds.setIndexName(QStringLiteral("ixBedrag"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    cds.edit();
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(100);
    cds.post();
    EXPECT_EQ(cds.recNo(), 1);
    cds.insert();
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(8);
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(5);
    cds.post();
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_EQ(numbers(cds), (QList<int>{3, 1, 5, 8, 4, 2}));
    cds.deleteIndex(QStringLiteral("ixBedrag"));
    EXPECT_TRUE(cds.indexName().isEmpty());
}

TEST_F(DatasetTest, CloneCursorSharesRowsWithItsOwnPositionAndFilter)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    openKopers(cds);
    cds.setFilter(QStringLiteral("ZICHTBAAR = 'J'"));
    cds.setFiltered(true);
    cds.setRecNo(2);

    Dataset clone(QStringLiteral("cdsKloon"));
    clone.cloneCursor(cds); // takes over the filter
    EXPECT_TRUE(clone.filtered());
    EXPECT_EQ(clone.recordCount(), 3);
    clone.setFiltered(false);
    EXPECT_EQ(clone.recordCount(), 5);
    EXPECT_EQ(cds.recordCount(), 3);
    clone.last();
    EXPECT_EQ(cds.recNo(), 2); // own position

    Dataset fresh;
    fresh.cloneCursor(cds, true);
    EXPECT_FALSE(fresh.filtered());
    EXPECT_EQ(fresh.recordCount(), 5);

    // Changes through one cursor show in the others.
    clone.edit();
    clone.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    clone.post();
    EXPECT_EQ(cds.recordCount(), 4);
    EXPECT_EQ(cds.changeCount(), 1);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Via bron"));
    cds.post();
    ASSERT_TRUE(clone.locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(clone.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Via bron"));
    cds.del();
    EXPECT_EQ(clone.recordCount(), 4);
    EXPECT_EQ(fresh.recordCount(), 4);

    // Write-back through the clone, and the clone outlives the source's close.
    EXPECT_EQ(clone.applyUpdates(0), 0) << clone.lastApplyError().toStdString();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select NUMMER, ZICHTBAAR from KOPERS order by NUMMER")),
              (QStringList{QStringLiteral("2|N"), QStringLiteral("3|J"), QStringLiteral("4|J"), QStringLiteral("5|J")}));
    cds.close();
    EXPECT_EQ(numbers(clone), (QList<int>{2, 3, 4, 5}));
}

TEST_F(DatasetTest, CalculatedAndLookupFields)
{
    Dataset produkten(QStringLiteral("cdsProdukten"));
    openKopers(produkten, QStringLiteral("select * from PRODUKTEN"));

    Dataset cds(QStringLiteral("cdsKopers"));
    Field &dubbel = cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double);
    Field &produkt = cds.addLookupField(QStringLiteral("PRODUKTNAAM"), QMetaType::QString, 30, QStringLiteral("PRODUKT"),
                                        &produkten, QStringLiteral("PRODUKT"), QStringLiteral("OMSCHRIJVING"));
    int calculations = 0;
    cds.onCalcFields = [&calculations](Dataset &d) {
        ++calculations;
        d.fieldByName(QStringLiteral("DUBBEL")).setAsFloat(d.fieldByName(QStringLiteral("BEDRAG")).asFloat() * 2);
    };
    openKopers(cds);
    EXPECT_EQ(cds.fieldCount(), 9);
    EXPECT_EQ(dubbel.index(), 7);
    EXPECT_EQ(dubbel.asFloat(), 21.0);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Roos"));
    cds.setRecNo(3);
    EXPECT_EQ(dubbel.asFloat(), 6.5);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Tulp"));
    cds.setRecNo(5);
    EXPECT_TRUE(produkt.isNull());
    EXPECT_THROW(dubbel.setAsFloat(1), DatasetError); // only in onCalcFields

    // Values of other rows without moving (for the grids).
    EXPECT_EQ(cds.valueAt(0, dubbel.index()).toDouble(), 21.0);
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulp"));
    EXPECT_EQ(cds.recNo(), 5);

    // Editing recalculates; the fields survive close and open.
    cds.edit();
    const int before = calculations;
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(1.5);
    EXPECT_GT(calculations, before);
    EXPECT_EQ(dubbel.asFloat(), 3.0);
    cds.fieldByName(QStringLiteral("PRODUKT")).setAsInteger(13);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Lelie"));
    cds.cancel();
    cds.close();
    EXPECT_THROW(cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double), DatasetError);
    cds.open();
    EXPECT_EQ(&cds.fieldByName(QStringLiteral("DUBBEL")), &dubbel);
    EXPECT_EQ(dubbel.asFloat(), 21.0);
}

// A grid reads every cell of every row, again for each column it sizes: the
// calculation runs once per row and is kept until that row changes, through
// this cursor or a clone, and survives the arena's compaction and deletes.
TEST_F(DatasetTest, CalculatedFieldsAreComputedOncePerRowUntilTheRowChanges)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &dubbel = cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double);
    QList<int> berekend; // NUMMER of each calculated row
    cds.onCalcFields = [&berekend](Dataset &d) {
        berekend.append(d.fieldByName(QStringLiteral("NUMMER")).asInteger());
        d.fieldByName(QStringLiteral("DUBBEL")).setAsFloat(d.fieldByName(QStringLiteral("BEDRAG")).asFloat() * 2);
    };
    openKopers(cds);
    const auto gridLeest = [&] {
        QList<double> waarden;
        for (int rij = 0; rij < cds.viewRowCount(); ++rij) {
            for (int kolom = 0; kolom < cds.fieldCount(); ++kolom)
                cds.displayTextAt(rij, kolom);
            waarden.append(cds.valueAt(rij, dubbel.index()).toDouble());
        }
        return waarden;
    };
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 0.0, 6.5, 0.0, 14.0}));
    EXPECT_EQ(berekend, (QList<int>{1, 2, 3, 4, 5})); // row 1 when opened, the others once
    berekend.clear();
    gridLeest();
    EXPECT_TRUE(cds.locate(QStringLiteral("DUBBEL"), 6.5)); // a search reads the kept values
    EXPECT_EQ(berekend, (QList<int>{3})) << "only moving to a row computes it again";

    // An edit of row 3 through a clone: only that row is computed again (the
    // source cursor stands on it and reloads it), then row 1 by moving there.
    Dataset kloon;
    kloon.cloneCursor(cds);
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 3));
    berekend.clear();
    kloon.edit();
    kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(50);
    kloon.post();
    cds.first();
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 0.0, 100.0, 0.0, 14.0}));
    EXPECT_EQ(berekend, (QList<int>{3, 1}));

    // Rewriting a row's long text until the arena is compacted, then a delete.
    const QString lang(20000, u'x');
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 5));
    for (int i = 0; i < 120; ++i) {
        kloon.edit();
        kloon.fieldByName(QStringLiteral("NAAM")).setAsString(lang.left(20000 - i));
        kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(i);
        kloon.post();
    }
    kloon.edit();
    kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(8);
    kloon.post();
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 2));
    kloon.del();
    berekend.clear();
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 100.0, 0.0, 16.0}));
    EXPECT_EQ(berekend, (QList<int>{5}));
    EXPECT_EQ(cds.displayTextAt(3, dubbel.index()), QStringLiteral("16"));

    // A refresh reads the rows anew and computes them anew.
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    cds.refresh();
    berekend.clear();
    gridLeest();
    EXPECT_EQ(berekend.size(), 3); // the current row was computed when the refresh loaded it
}

// A lookup field follows its source: a changed source row shows at once.
TEST_F(DatasetTest, LookupFieldsFollowTheirSource)
{
    Dataset produkten(QStringLiteral("cdsProdukten"));
    openKopers(produkten, QStringLiteral("select * from PRODUKTEN"));
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &produkt = cds.addLookupField(QStringLiteral("PRODUKTNAAM"), QMetaType::QString, 30, QStringLiteral("PRODUKT"),
                                        &produkten, QStringLiteral("PRODUKT"), QStringLiteral("OMSCHRIJVING"));
    openKopers(cds);
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulp"));
    ASSERT_TRUE(produkten.locate(QStringLiteral("PRODUKT"), 7));
    produkten.edit();
    produkten.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Tulpen"));
    produkten.post();
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulpen"));
    produkten.setFilter(QStringLiteral("PRODUKT = 12"));
    produkten.setFiltered(true);
    EXPECT_EQ(cds.valueAt(2, produkt.index()), QVariant(QMetaType::fromType<QString>()));
}

// A calculation that reads another dataset's row (a header's rate) is
// computed afresh once that dataset's rows change.
TEST_F(DatasetTest, CalculationsFollowTheDatasetsTheyRead)
{
    Dataset kop(QStringLiteral("cdsProdukten"));
    openKopers(kop, QStringLiteral("select * from PRODUKTEN"));
    ASSERT_TRUE(kop.locate(QStringLiteral("PRODUKT"), 7));
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &metKop = cds.addCalculatedField(QStringLiteral("MET_KOP"), QMetaType::QString);
    cds.onCalcFields = [&kop](Dataset &d) {
        d.fieldByName(QStringLiteral("MET_KOP")).setAsString(kop.fieldByName(QStringLiteral("OMSCHRIJVING")).asString());
    };
    cds.addCalculationSource(kop);
    openKopers(cds);
    EXPECT_EQ(cds.displayTextAt(2, metKop.index()), QStringLiteral("Tulp"));
    kop.edit();
    kop.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Tulpen"));
    kop.post();
    EXPECT_EQ(cds.displayTextAt(2, metKop.index()), QStringLiteral("Tulpen"));
}

TEST_F(DatasetTest, EventsRunInOrderAndABeforeEventAborts)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    QStringList log;
    const auto record = [&log](const char *name) { return [&log, name](Dataset &) { log.append(QString::fromLatin1(name)); }; };
    cds.beforeOpen = record("beforeOpen");
    cds.afterOpen = record("afterOpen");
    cds.beforeScroll = record("beforeScroll");
    cds.afterScroll = record("afterScroll");
    cds.beforeEdit = record("beforeEdit");
    cds.afterEdit = record("afterEdit");
    cds.beforePost = record("beforePost");
    cds.afterPost = record("afterPost");
    cds.beforeInsert = record("beforeInsert");
    cds.afterInsert = record("afterInsert");
    cds.onNewRecord = [&log](Dataset &d) {
        log.append(QStringLiteral("onNewRecord"));
        d.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    };
    cds.beforeCancel = record("beforeCancel");
    cds.afterCancel = record("afterCancel");
    cds.beforeDelete = record("beforeDelete");
    cds.afterDelete = record("afterDelete");
    cds.beforeClose = record("beforeClose");
    cds.afterClose = record("afterClose");
    openKopers(cds);
    cds.next();
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("x"));
    cds.next(); // posts first
    cds.insert();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("J"));
    cds.cancel();
    cds.del();
    cds.close();
    EXPECT_EQ(log, (QStringList{QStringLiteral("beforeOpen"), QStringLiteral("afterOpen"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeScroll"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeEdit"), QStringLiteral("afterEdit"),
                                QStringLiteral("beforePost"), QStringLiteral("afterPost"),
                                QStringLiteral("beforeScroll"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeInsert"), QStringLiteral("beforeScroll"), QStringLiteral("onNewRecord"),
                                QStringLiteral("afterInsert"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeCancel"), QStringLiteral("afterCancel"),
                                QStringLiteral("beforeDelete"), QStringLiteral("beforeScroll"),
                                QStringLiteral("afterDelete"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeClose"), QStringLiteral("afterClose")}));
    EXPECT_EQ(cds.changeCount(), 0); // closed: the changes went with the rows

    // A throwing beforePost leaves the record in edit mode and the rows untouched.
    cds.open();
    cds.beforePost = [](Dataset &) { throw DatasetError(QStringLiteral("Niet toegestaan")); };
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Geweigerd"));
    EXPECT_THROW(cds.post(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_THROW(cds.next(), DatasetError); // moving posts, which is refused
    EXPECT_EQ(cds.recNo(), 1);
    cds.cancel();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen BV"));

    // A throwing beforeEdit or beforeInsert changes nothing either.
    cds.beforeEdit = [](Dataset &) { throw DatasetError(QStringLiteral("nee")); };
    EXPECT_THROW(cds.edit(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    cds.beforeInsert = cds.beforeEdit;
    EXPECT_THROW(cds.append(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recordCount(), 5);
}

TEST_F(DatasetTest, FieldEventsAndRequiredFields)
{
    Dataset cds;
    openKopers(cds);
    Field &naam = cds.fieldByName(QStringLiteral("NAAM"));
    QStringList changes;
    naam.onValidate = [](Field &f) {
        if (f.asString().isEmpty())
            throw DatasetError(QStringLiteral("Naam is verplicht"));
    };
    naam.onChange = [&changes](Field &f) { changes.append(f.asString()); };
    cds.edit();
    EXPECT_THROW(naam.setAsString(QString()), DatasetError);
    EXPECT_EQ(naam.asString(), QStringLiteral("Bloemen BV")); // refused value not kept
    naam.setAsString(QStringLiteral("Goed"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("Goed")});
    cds.post();

    cds.fieldByName(QStringLiteral("DATUM")).setRequired(true);
    cds.setRecNo(2);
    cds.edit();
    EXPECT_THROW(cds.post(), DatasetError);
    cds.cancel();

    cds.fieldByName(QStringLiteral("NUMMER")).setReadOnly(true);
    cds.edit();
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(9), DatasetError);
    cds.cancel();
    cds.setReadOnly(true);
    EXPECT_THROW(cds.edit(), DatasetError);
}

TEST_F(DatasetTest, RefreshRereadsAndKeepsThePosition)
{
    Dataset cds;
    openKopers(cds);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    fixture.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (0, 'Eerste')"));
    fixture.exec(QStringLiteral("update KOPERS set NAAM = 'Elders' where NUMMER = 3"));
    cds.refresh();
    EXPECT_EQ(cds.recordCount(), 6);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Elders"));

    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Nog niet bewaard"));
    EXPECT_THROW(cds.refresh(), DatasetError); // pending change
}

TEST_F(DatasetTest, EmptyDataSetAndAppendRecord)
{
    Dataset cds;
    openKopers(cds);
    cds.emptyDataSet();
    EXPECT_TRUE(cds.isEmpty());
    EXPECT_EQ(cds.changeCount(), 0);
    cds.appendRecord({10, QStringLiteral("Tien")});
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Tien"));
    // edit() on an empty dataset starts an insert
    cds.del();
    cds.edit();
    EXPECT_EQ(cds.state(), DatasetState::Insert);
    cds.cancel();
}

TEST_F(DatasetTest, DisabledControlsHearOneResetAtTheEnd)
{
    Dataset cds;
    openKopers(cds);
    QSignalSpy resets(&cds, &Dataset::rowsReset);
    QSignalSpy moves(&cds, &Dataset::recordChanged);
    int scrolls = 0;
    cds.afterScroll = [&scrolls](Dataset &) { ++scrolls; };
    cds.disableControls();
    cds.disableControls();
    EXPECT_TRUE(cds.controlsDisabled());
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        cds.fieldByName(QStringLiteral("VESTIGING")).setAsInteger(9);
        cds.post();
    }
    cds.enableControls();
    EXPECT_EQ(resets.count() + moves.count(), 0);
    cds.enableControls();
    EXPECT_FALSE(cds.controlsDisabled());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(scrolls, 6); // scroll events still run
    EXPECT_EQ(cds.changeCount(), 5);
}

// The memory goal: a row costs at most three times its data (4 bytes per
// integer, 8 per double or date, the UTF-8 length of its texts).
TEST_F(DatasetTest, RowsAreStoredCompactly)
{
    fixture.exec(QStringLiteral("create table VEEL (NUMMER integer not null primary key, NAAM varchar(40), "
                                "ZICHTBAAR char(1), BEDRAG double precision, DATUM date)"));
    fixture.exec(QStringLiteral("execute block as declare i integer = 0; begin "
                                "while (i < 20000) do begin "
                                "insert into VEEL values (:i, 'Kweker ' || :i, iif(mod(:i, 2) = 0, 'J', 'N'), :i * 1.25, "
                                "dateadd(mod(:i, 300) day to date '2024-01-01')); i = i + 1; end end"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select * from VEEL"));
    ASSERT_EQ(cds.recordCount(), 20000);
    std::size_t data = 0;
    for (cds.first(); !cds.eof(); cds.next())
        data += 4 + std::size_t(cds.fieldByName(QStringLiteral("NAAM")).asString().toUtf8().size()) + 1 + 8 + 8;
    const double perRow = double(cds.rowMemory()) / 20000;
    const double dataPerRow = double(data) / 20000;
    EXPECT_LT(perRow, 3 * dataPerRow) << "row " << perRow << " bytes, data " << dataPerRow << " bytes";
}

TEST_F(DatasetTest, TextsSortInDutchOrder)
{
    fixture.exec(QStringLiteral("create table SOORTEN (NUMMER integer not null primary key, NAAM varchar(20))"));
    const QStringList namen{QStringLiteral("Zinnia"), QStringLiteral("eik"), QStringLiteral("Éénjarige"),
                            QStringLiteral("Appel"), QStringLiteral("ijsbloem"), QStringLiteral("Iris")};
    for (int i = 0; i < namen.size(); ++i)
        fixture.exec(QStringLiteral("insert into SOORTEN values (?, ?)"), {i + 1, namen.at(i)});
    Dataset cds;
    cds.setConnectionName(fixture.name());
    cds.setCommandText(QStringLiteral("select * from SOORTEN"));
    cds.open();
    cds.setIndexFieldNames(QStringLiteral("NAAM"));
    QStringList gesorteerd;
    for (cds.first(); !cds.eof(); cds.next())
        gesorteerd << cds.fieldByName(QStringLiteral("NAAM")).asString();
    EXPECT_EQ(gesorteerd, (QStringList{QStringLiteral("Appel"), QStringLiteral("Éénjarige"), QStringLiteral("eik"),
                                       QStringLiteral("ijsbloem"), QStringLiteral("Iris"), QStringLiteral("Zinnia")}));
}
