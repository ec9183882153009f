// The dataset against a real Firebird file: locate and lookup, indexes,
// clones, refreshing, empty sets, the memory a row takes and gives back, and
// the Dutch order of texts.
#include "platform/dataset/dataset.h"
#include "tests/platform/datasettest.h"

#include <QFile>
#include <QSignalSpy>

#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using datasettest::DatasetTest;

// Exercises finding, ordering, sharing and rereading rows, mostly on the five KOPERS rows, and
// measures memory on larger tables. Each test gets a fresh fixture, so two of them can both create
// a table VEEL and changes to KOPERS do not carry over. A test opens its dataset first and then
// moves it with locate(), an index or plain navigation. numbers() walks the dataset to its end, so
// a test that needs a current row afterwards has to position again.
TEST_F(DatasetTest, LocateAndLookup)
{
    Dataset cds;
    openKopers(cds);
    EXPECT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    EXPECT_EQ(cds.recNo(), 3);
    EXPECT_FALSE(cds.locate(QStringLiteral("NUMMER"), 42));
    EXPECT_EQ(cds.recNo(), 3); // not moved
    // A text that cannot be a number simply finds nothing in an integer column; it does not throw.
    EXPECT_FALSE(cds.locate(QStringLiteral("NUMMER"), QStringLiteral("geen getal")));
    // Without options case counts: row 2, 'Anemoon', comes earlier but is passed over for row 5.
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("anemoon")));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);
    // The cursor stands on row 5 and the match is row 2, so the search covers the rows from the
    // start, not only those after the current one.
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("ANEM"), LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 2);
    // Without PartialKey the text must equal the whole name, and no name is just "anem".
    EXPECT_FALSE(cds.locate(QStringLiteral("NAAM"), QStringLiteral("ANEM"), LocateOption::CaseInsensitive));
    // The values follow the order of the field names, and one row must match them all.
    EXPECT_TRUE(cds.locate(QStringLiteral("ZICHTBAAR;VESTIGING"), QVariantList{QStringLiteral("J"), 4}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);
    // A null value searches for a null field; row 4 has no name.
    EXPECT_TRUE(cds.locate(QStringLiteral("NAAM"), QVariant(QMetaType::fromType<QString>())));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 4);
    // Search values are read as the type of their column: a Dutch date text for a date, the
    // integer 7 for a floating amount.
    EXPECT_TRUE(cds.locate(QStringLiteral("DATUM;BEDRAG"), QVariantList{QStringLiteral("15-01-2024"), 7}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);

    // Puts the cursor on row 1, so that the last check can prove that lookup() leaves it there.
    cds.first();
    EXPECT_EQ(cds.lookup(QStringLiteral("NUMMER"), 3, QStringLiteral("NAAM")).toString(), QStringLiteral("Café Ëlla"));
    // Several result fields come back as a list in the order asked; one field gives the bare
    // value.
    EXPECT_EQ(cds.lookup(QStringLiteral("NUMMER"), 3, QStringLiteral("NAAM;VESTIGING")).toList(),
              (QVariantList{QStringLiteral("Café Ëlla"), 4}));
    // No match gives a null value, which looks the same as a match whose field is null.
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
    // 'J' sorts before 'N', and NUMMER orders the rows within each: 1, 3, 4 and then 2, 5.
    cds.setIndexFieldNames(QStringLiteral("ZICHTBAAR;NUMMER"));
    EXPECT_EQ(numbers(cds), (QList<int>{1, 3, 4, 2, 5}));

    // The third argument names the keys that run downwards. Only BEDRAG does; NUMMER still rises
    // among equal amounts. Null counts as the lowest value, so here it ends up last.
    cds.addIndex(QStringLiteral("ixBedrag"), QStringLiteral("BEDRAG;NUMMER"), QStringLiteral("BEDRAG"));
    cds.setIndexName(QStringLiteral("ixBedrag"));
    // Choosing a named index drops the field list set before: one order applies at a time.
    EXPECT_TRUE(cds.indexFieldNames().isEmpty());
    EXPECT_EQ(numbers(cds), (QList<int>{1, 5, 3, 4, 2})); // 10.5, 7, 3.25, 0, null
    // The fourth argument names the keys that ignore case, which makes 'Anemoon' and 'anemoon'
    // equal.
    cds.addIndex(QStringLiteral("ixNaam"), QStringLiteral("NAAM"), QString(), QStringLiteral("NAAM"));
    cds.setIndexName(QStringLiteral("ixNaam"));
    EXPECT_EQ(numbers(cds), (QList<int>{4, 2, 5, 1, 3})); // equal names keep their order
    // Only the two named indexes count; sorting by setIndexFieldNames() adds no definition.
    EXPECT_EQ(cds.indexDefs().size(), 2);
    EXPECT_THROW(cds.setIndexName(QStringLiteral("ixOnbekend")), DatasetError);
    EXPECT_THROW(cds.setIndexFieldNames(QStringLiteral("ONBEKEND")), DatasetError);

    // Posted rows take their place in the order; the current record moves with them.
    cds.setIndexName(QStringLiteral("ixBedrag"));
    // Needed because numbers() left the cursor at the end; the edit below must hit row 3.
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    cds.edit();
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(100);
    cds.post();
    // 100 now exceeds 10.5, so row 3 moves from third place to first and stays current.
    EXPECT_EQ(cds.recNo(), 1);
    cds.insert();
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(8);
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(5);
    cds.post();
    // In falling order 5 comes after 100, 10.5 and 7, hence the fourth place, wherever the insert
    // began.
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_EQ(numbers(cds), (QList<int>{3, 1, 5, 8, 4, 2}));
    cds.deleteIndex(QStringLiteral("ixBedrag"));
    // Deleting the index in use also deselects it.
    EXPECT_TRUE(cds.indexName().isEmpty());
}

TEST_F(DatasetTest, CloneCursorSharesRowsWithItsOwnPositionAndFilter)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    openKopers(cds);
    cds.setFilter(QStringLiteral("ZICHTBAAR = 'J'"));
    cds.setFiltered(true);
    // The number counts visible rows only: with 1, 3 and 4 passing the filter, record 2 is row 3.
    cds.setRecNo(2);

    Dataset clone(QStringLiteral("cdsKloon"));
    clone.cloneCursor(cds); // takes over the filter
    EXPECT_TRUE(clone.filtered());
    EXPECT_EQ(clone.recordCount(), 3);
    clone.setFiltered(false);
    EXPECT_EQ(clone.recordCount(), 5);
    // Switching the filter off in the clone leaves the source's own filter on.
    EXPECT_EQ(cds.recordCount(), 3);
    clone.last();
    EXPECT_EQ(cds.recNo(), 2); // own position

    Dataset fresh;
    // With true as second argument the clone starts without the source's filter.
    fresh.cloneCursor(cds, true);
    EXPECT_FALSE(fresh.filtered());
    EXPECT_EQ(fresh.recordCount(), 5);

    // Changes through one cursor show in the others.
    clone.edit();
    // The clone stands on row 5 since last(). Its 'N' becomes 'J', so the row now passes the
    // filter of cds and the count there goes from 3 to 4.
    clone.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    clone.post();
    EXPECT_EQ(cds.recordCount(), 4);
    // Changes are counted for the shared rows, so cds reports an edit made through the clone.
    EXPECT_EQ(cds.changeCount(), 1);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Via bron"));
    cds.post();
    ASSERT_TRUE(clone.locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(clone.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Via bron"));
    // Deletes row 1, which locate() made current, from all three cursors; the two unfiltered ones
    // go from 5 to 4.
    cds.del();
    EXPECT_EQ(clone.recordCount(), 4);
    EXPECT_EQ(fresh.recordCount(), 4);

    // Write-back through the clone, and the clone outlives the source's close.
    EXPECT_EQ(clone.applyUpdates(0), 0) << clone.lastApplyError().toStdString();
    // The clone wrote the shared changes, so nothing is left for the source to write.
    EXPECT_EQ(cds.changeCount(), 0);
    // Row 1 was renamed and then deleted before the write-back, so only its absence reaches the
    // database; row 5 arrives with its new 'J'.
    EXPECT_EQ(fixture.rows(QStringLiteral("select NUMMER, ZICHTBAAR from KOPERS order by NUMMER")),
              (QStringList{QStringLiteral("2|N"), QStringLiteral("3|J"), QStringLiteral("4|J"), QStringLiteral("5|J")}));
    cds.close();
    EXPECT_EQ(numbers(clone), (QList<int>{2, 3, 4, 5}));
}
TEST_F(DatasetTest, RefreshRereadsAndKeepsThePosition)
{
    Dataset cds;
    openKopers(cds);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 3));
    // Written straight to the database, so the open dataset knows nothing of it until refresh().
    fixture.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (0, 'Eerste')"));
    fixture.exec(QStringLiteral("update KOPERS set NAAM = 'Elders' where NUMMER = 3"));
    cds.refresh();
    EXPECT_EQ(cds.recordCount(), 6);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);
    // The position follows the row, not its number: the new row 0 sorts first and pushes row 3
    // from third to fourth.
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Elders"));

    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Nog niet bewaard"));
    // An edit that is not yet posted is enough to refuse, since rereading would lose it.
    EXPECT_THROW(cds.refresh(), DatasetError); // pending change
}

TEST_F(DatasetTest, EmptyDataSetAndAppendRecord)
{
    Dataset cds;
    openKopers(cds);
    cds.emptyDataSet();
    EXPECT_TRUE(cds.isEmpty());
    // Emptying is not deleting: no change is recorded, so a later applyUpdates() has nothing to
    // remove from the database.
    EXPECT_EQ(cds.changeCount(), 0);
    // Values go to the fields in column order, here NUMMER and NAAM, and the row is posted at
    // once.
    cds.appendRecord({10, QStringLiteral("Tien")});
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Tien"));
    // edit() on an empty dataset starts an insert
    cds.del();
    cds.edit();
    EXPECT_EQ(cds.state(), DatasetState::Insert);
    cds.cancel();
}

// The memory goal: a row costs at most three times its data (4 bytes per
// integer, 8 per double or date, the UTF-8 length of its texts).
TEST_F(DatasetTest, RowsAreStoredCompactly)
{
    fixture.exec(QStringLiteral("create table VEEL (NUMMER integer not null primary key, NAAM varchar(40), "
                                "ZICHTBAAR char(1), BEDRAG double precision, DATUM date)"));
    // Runs as one statement inside the database, which spares 20,000 separate inserts. The numbers
    // run from 0 to 19999.
    fixture.exec(QStringLiteral("execute block as declare i integer = 0; begin "
                                "while (i < 20000) do begin "
                                "insert into VEEL values (:i, 'Kweker ' || :i, iif(mod(:i, 2) = 0, 'J', 'N'), :i * 1.25, "
                                "dateadd(mod(:i, 300) day to date '2024-01-01')); i = i + 1; end end"));
    Dataset cds;
    openKopers(cds, QStringLiteral("select * from VEEL"));
    ASSERT_EQ(cds.recordCount(), 20000);
    // The data of a row is its integer, name, one-letter flag, double and date. 'Kweker 12345'
    // takes 12 bytes, which gives 4 + 12 + 1 + 8 + 8 = 33 bytes and allows 99 for the row.
    std::size_t data = 0;
    for (cds.first(); !cds.eof(); cds.next())
        data += 4 + std::size_t(cds.fieldByName(QStringLiteral("NAAM")).asString().toUtf8().size()) + 1 + 8 + 8;
    const double perRow = double(cds.rowMemory()) / 20000;
    const double dataPerRow = double(data) / 20000;
    EXPECT_LT(perRow, 3 * dataPerRow) << "row " << perRow << " bytes, data " << dataPerRow << " bytes";
}

namespace {

// The process's resident memory in bytes, as the system counts it.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The second number in statm is the resident size in pages, hence the multiplication by the
    // page size. If the file cannot be opened the result is -1.
    return f.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

// Years of rows read and then a selection of a few: the memory of the many
// goes back to the system, whichever way the selection shrinks, with the
// values kept for a calculated field as well.
TEST_F(DatasetTest, ALargeSelectionGivesItsMemoryBackWhenItShrinks)
{
    fixture.exec(QStringLiteral("create table VEEL (NUMMER integer not null primary key, NAAM varchar(120))"));
    fixture.exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 150000) do begin "
                                "insert into VEEL values (:i, rpad('Kweker ' || :i, 110, 'x')); i = i + 1; end end"));
    struct Geval {
        const char *naam;
        std::function<void(Dataset &)> kleiner;
    };
    // The order matters: the last case deletes most of the table, and the cases before it need all
    // 150,000 rows.
    const Geval gevallen[] = {
        {"closed", [](Dataset &cds) { cds.close(); }},
        {"opened again on a few",
         [](Dataset &cds) {
             // Closed before the parameter changes; the next open() then reads only 149990 to
             // 149999, ten rows.
             cds.close();
             cds.setParam(QStringLiteral("VANAF"), 149990);
             cds.open();
         }},
        {"refreshed after most were deleted",
         [this](Dataset &cds) {
             // The parameter is still 0 here, so the query stays the same and the result shrinks
             // because the table did.
             fixture.exec(QStringLiteral("delete from VEEL where NUMMER < 149990"));
             cds.refresh();
         }},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Dataset cds;
        // Added before the dataset opens. The handler keeps a reference to this field, which
        // belongs to cds and is used only while cds lives.
        Field &lengte = cds.addCalculatedField(QStringLiteral("LENGTE"), QMetaType::Int);
        cds.onCalcFields = [&lengte](Dataset &d) { lengte.setValue(d.fieldByName(QStringLiteral("NAAM")).asString().size()); };
        cds.setParam(QStringLiteral("VANAF"), 0);
        // Measured before any row is read, so that both later readings count only what this
        // dataset added.
        const qint64 voor = residentBytes();
        openKopers(cds, QStringLiteral("select * from VEEL where NUMMER >= :VANAF"));
        // A grid that showed every row kept their calculated values.
        for (int r = 0; r < cds.viewRowCount(); ++r)
            cds.valueAt(r, lengte.index());
        const qint64 groot = residentBytes() - voor;
        // Demands growth of more than 16 MiB; with less, the noise of the process could decide the
        // comparison below.
        ASSERT_GT(groot, qint64(16) << 20) << "the rows took " << groot << " bytes";
        geval.kleiner(cds);
        // A closed dataset is not asked for its count; it counts as zero.
        EXPECT_LE(cds.active() ? cds.recordCount() : 0, 10);
        const qint64 over = residentBytes() - voor;
        // Compares with the growth, not with a fixed size: after growing by 40 MB, less than 10 MB
        // may remain.
        EXPECT_LT(over, groot / 4) << "of " << groot << " bytes, " << over << " stayed";
    }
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
    // Without an order by, the sorted result can only come from the index set below.
    cds.setCommandText(QStringLiteral("select * from SOORTEN"));
    cds.open();
    cds.setIndexFieldNames(QStringLiteral("NAAM"));
    QStringList gesorteerd;
    for (cds.first(); !cds.eof(); cds.next())
        gesorteerd << cds.fieldByName(QStringLiteral("NAAM")).asString();
    // Accents and case do not decide between different words: 'Éénjarige' comes before 'eik'
    // because e precedes i, and 'ijsbloem' before 'Iris' because j precedes r. By character code
    // the small letters would follow 'Zinnia' and the É would come last.
    EXPECT_EQ(gesorteerd, (QStringList{QStringLiteral("Appel"), QStringLiteral("Éénjarige"), QStringLiteral("eik"),
                                       QStringLiteral("ijsbloem"), QStringLiteral("Iris"), QStringLiteral("Zinnia")}));

    // Texts that differ only in case: capitals first, unless the key ignores
    // case (then they keep their order); no text before any.
    fixture.exec(QStringLiteral("insert into SOORTEN values (7, 'appel')"));
    fixture.exec(QStringLiteral("insert into SOORTEN values (8, 'APPEL')"));
    fixture.exec(QStringLiteral("insert into SOORTEN values (9, null)"));
    cds.close();
    // The fixed order by NUMMER gives equal names a known order to keep: 'Appel' is 4, 'appel' 7
    // and 'APPEL' 8.
    cds.setCommandText(QStringLiteral("select * from SOORTEN order by NUMMER"));
    cds.open();
    cds.addIndex(QStringLiteral("ixHoofdletters"), QStringLiteral("NAAM"));
    cds.addIndex(QStringLiteral("ixGeenHoofdletters"), QStringLiteral("NAAM"), QString(), QStringLiteral("NAAM"));
    // Takes the first four names under the given index and stops sooner if the rows run out. A
    // null shows as "(null)", so it cannot pass for an empty text.
    const auto eersteVier = [&](const char *index) {
        cds.setIndexName(QString::fromLatin1(index));
        QStringList namen;
        for (cds.first(); !cds.eof() && namen.size() < 4; cds.next())
            namen << (cds.fieldByName(QStringLiteral("NAAM")).isNull() ? QStringLiteral("(null)")
                                                                       : cds.fieldByName(QStringLiteral("NAAM")).asString());
        return namen;
    };
    EXPECT_EQ(eersteVier("ixHoofdletters"),
              (QStringList{QStringLiteral("(null)"), QStringLiteral("APPEL"), QStringLiteral("Appel"), QStringLiteral("appel")}));
    EXPECT_EQ(eersteVier("ixGeenHoofdletters"),
              (QStringList{QStringLiteral("(null)"), QStringLiteral("Appel"), QStringLiteral("appel"), QStringLiteral("APPEL")}));
}
