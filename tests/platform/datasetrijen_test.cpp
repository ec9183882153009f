// Reading single rows again (refreshRows): a row changed elsewhere shows its
// new values, one deleted or no longer selected leaves, a new one joins at
// its sorted place, every cursor and the grid's model follow, and the
// database reads only the rows named.
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "tests/platform/datasettest.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace platform;
using datasettest::DatasetTest;

namespace {

class DatasetRijenTest : public DatasetTest {
protected:
    DatasetRijenTest()
    {
        // A list long enough that reading it all shows in the counts.
        for (int n = 10; n < 60; ++n)
            fixture.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (?, ?, 'J')"),
                         {n, QStringLiteral("Koper %1").arg(n)});
    }

    // Rows of KOPERS this connection's engine read so far (Firebird's monitoring tables).
    qint64 gelezen() const
    {
        QSqlQuery q(fixture.db());
        EXPECT_TRUE(q.exec(QStringLiteral("select coalesce(sum(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                                          "from MON$TABLE_STATS T join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                          "join MON$ATTACHMENTS A on A.MON$STAT_ID = T.MON$STAT_ID "
                                          "where A.MON$ATTACHMENT_ID = current_connection and T.MON$TABLE_NAME = 'KOPERS'"))
                    && q.next());
        return q.value(0).toLongLong();
    }
};

} // namespace

TEST_F(DatasetRijenTest, ChangedRowsAreReadAloneAndEveryCursorFollows)
{
    Dataset cds;
    cds.setParam(QStringLiteral("ZICHTBAAR"), QStringLiteral("J"));
    openKopers(cds, QStringLiteral("select * from KOPERS where ZICHTBAAR = :ZICHTBAAR order by NUMMER desc"));
    Dataset gesorteerd;
    gesorteerd.cloneCursor(cds, true);
    gesorteerd.setIndexFieldNames(QStringLiteral("NAAM"));
    Dataset gefilterd;
    gefilterd.cloneCursor(cds, true);
    gefilterd.setFilter(QStringLiteral("NAAM = 'Koper 12'"));
    gefilterd.setFiltered(true);
    DatasetModel model(&gesorteerd);
    ASSERT_EQ(cds.recordCount(), 53);
    ASSERT_EQ(gefilterd.recordCount(), 1);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 12));

    // Another workstation: renames 12 (out of the filter, to the front of
    // the names), deletes 11 and hides 3; 59 stays as it was.
    fixture.exec(QStringLiteral("update KOPERS set NAAM = 'Aa eerst' where NUMMER = 12"));
    fixture.exec(QStringLiteral("delete from KOPERS where NUMMER = 11"));
    fixture.exec(QStringLiteral("update KOPERS set ZICHTBAAR = 'N' where NUMMER = 3"));
    const qint64 vooraf = gelezen();
    cds.refreshRows({12, 11, 3, 59});
    EXPECT_LE(gelezen() - vooraf, 4);

    EXPECT_EQ(cds.recordCount(), 51);
    EXPECT_EQ(cds.integer("NUMMER"), 12); // still on its record
    EXPECT_EQ(cds.text("NAAM"), QStringLiteral("Aa eerst"));
    EXPECT_EQ(numbers(cds).mid(47), (QList<int>{12, 10, 4, 1})); // the query's order kept
    EXPECT_EQ(gesorteerd.recordCount(), 51);
    EXPECT_EQ(model.rowCount(), 51);
    gesorteerd.first();
    gesorteerd.next(); // the row without a name sorts first
    EXPECT_EQ(gesorteerd.integer("NUMMER"), 12);
    EXPECT_EQ(model.data(model.index(1, gesorteerd.fieldByName(QStringLiteral("NAAM")).index())).toString(), QStringLiteral("Aa eerst"));
    EXPECT_EQ(gefilterd.recordCount(), 0);
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(DatasetRijenTest, ANewRowJoinsByTheIndexOrTheWholeQueryIsReadAgain)
{
    // Sorted by an index: the new row takes its place, read alone.
    Dataset gesorteerd;
    openKopers(gesorteerd, QStringLiteral("select * from KOPERS order by NUMMER"));
    gesorteerd.setIndexFieldNames(QStringLiteral("NAAM"));
    fixture.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (7, 'Koper 105', 'J')"));
    qint64 vooraf = gelezen();
    gesorteerd.refreshRows({7});
    EXPECT_LE(gelezen() - vooraf, 1);
    EXPECT_EQ(gesorteerd.recordCount(), 56);
    ASSERT_TRUE(gesorteerd.locate(QStringLiteral("NUMMER"), 7));
    gesorteerd.prior();
    EXPECT_EQ(gesorteerd.text("NAAM"), QStringLiteral("Koper 10"));

    // In the query's own order: only the query knows where it goes.
    Dataset lijst;
    openKopers(lijst, QStringLiteral("select * from KOPERS order by NUMMER desc"));
    fixture.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (8, 'Acht', 'J')"));
    vooraf = gelezen();
    lijst.refreshRows({8});
    EXPECT_GE(gelezen() - vooraf, 57);
    EXPECT_EQ(numbers(lijst).mid(50), (QList<int>{8, 7, 5, 4, 3, 2, 1}));

    // Pending changes first, as for every read.
    lijst.edit();
    lijst.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Nog niet bewaard"));
    EXPECT_THROW(lijst.refreshRows({8}), DatasetError);
}
