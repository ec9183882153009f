// The row encoding under every dataset: each cell kind written and read back,
// nulls between cells, CHAR padding, ordering of cells, and the row store's
// change log with its arena compaction.
#include "platform/dataset/rowcodec.h"
#include "platform/dataset/rowstore.h"

#include <QDateTime>

#include <cstring>

#include <gtest/gtest.h>

using namespace platform;
using rowcodec::CellKind;

namespace {

// One column as a test describes it, from which layoutOf builds what the codec needs. A Double
// with scale 0 stays a floating value (0.1 comes back as 0.1), while a higher scale asks for a
// decimal rounded to that many places. fixedChar asks for trailing blanks to be cut.
struct Column {
    int metaType;
    int scale;
    bool fixedChar;
};

// Splits the columns into three parallel lists, so entry i of each list describes cell i. All
// three must keep the same length and order, since writer and reader find a cell's kind, trimming
// and scale by its index.
rowcodec::Layout layoutOf(const std::vector<Column> &columns)
{
    std::vector<CellKind> kinds;
    std::vector<bool> trim;
    std::vector<int> scales;
    for (const Column &c : columns) {
        kinds.push_back(rowcodec::kindFor(c.metaType, c.scale));
        trim.push_back(c.fixedChar);
        scales.push_back(c.scale);
    }
    rowcodec::Layout layout;
    layout.set(std::move(kinds), std::move(trim), std::move(scales));
    return layout;
}

QString surrogatePair()
{
    // The character takes two UTF-16 units in a QString and four bytes in UTF-8, so a length
    // counted in the wrong unit shows up as a wrong cell size.
    return QString::fromUcs4(U"\U0001F337"); // a tulip outside the 16-bit range
}

} // namespace

TEST(RowCodec, EveryKindRoundTripsBetweenNulls)
{
    // Values chosen where a shortcut would show. -9007199254740993 is one past 2^53 in size and
    // would change if it went through a double. The double nearest 0.285 lies just under it, yet
    // two decimals must give 0.29, and -1.0005 rounds away from zero to -1.001. The byte array
    // gives its length because it starts with a zero byte.
    const struct {
        Column column;
        QVariant in;
        QVariant out;
    } cases[] = {
        {{QMetaType::Int, 0, false}, -2147483647 - 1, -2147483647 - 1},
        {{QMetaType::LongLong, 0, false}, qlonglong(-9007199254740993LL), qlonglong(-9007199254740993LL)},
        {{QMetaType::Double, 0, false}, 0.1, 0.1},
        {{QMetaType::Double, 2, false}, 0.285, 0.29},
        {{QMetaType::Double, 3, false}, QStringLiteral("-1.0005"), -1.001},
        {{QMetaType::Bool, 0, false}, true, true},
        {{QMetaType::QDate, 0, false}, QDate(1899, 12, 30), QDate(1899, 12, 30)},
        {{QMetaType::QTime, 0, false}, QTime(23, 59, 59, 999), QTime(23, 59, 59, 999)},
        {{QMetaType::QDateTime, 0, false}, QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1)),
         QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1))},
        {{QMetaType::QString, 0, false}, QStringLiteral("Café ") + surrogatePair() + u' ',
         QStringLiteral("Café ") + surrogatePair() + u' '},
        {{QMetaType::QString, 0, true}, QStringLiteral("J   "), QStringLiteral("J")},
        {{QMetaType::QString, 0, false}, QString(200, u'x'), QString(200, u'x')}, // two-byte length
        {{QMetaType::QByteArray, 0, false}, QByteArray("\0\1\2", 3), QByteArray("\0\1\2", 3)},
        {{QMetaType::QStringList, 0, false}, QStringList{QStringLiteral("a"), QStringLiteral("b")},
         QStringList{QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto &c : cases) {
        // The cell under test sits between a null and a text, so that its
        // size decides where the next cell starts.
        const rowcodec::Layout layout = layoutOf({{QMetaType::Int, 0, false}, c.column, {QMetaType::QString, 0, false}});
        rowcodec::RowWriter writer(layout);
        writer.begin();
        writer.addNull();
        writer.add(c.in);
        writer.add(QStringLiteral("eind"));
        const QByteArray row = writer.toByteArray();
        // rowSize gets no length, only the layout and the bytes, so it can match the array only if
        // the size of each cell, the null included, is worked out correctly.
        EXPECT_EQ(rowcodec::rowSize(layout, row.constData()), std::size_t(row.size())) << c.in.typeName();
        EXPECT_EQ(rowcodec::cellPointer(layout, row.constData(), 0), nullptr);
        const char *cell = rowcodec::cellPointer(layout, row.constData(), 1);
        // Stops the test here, because the next line reads through the pointer and a null cell has
        // none.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(rowcodec::decodeCell(layout.kinds[1], cell), c.out) << c.in.typeName();

        QVariant values[3];
        // The meta types are passed beside the layout because a null cell holds no value to take a
        // type from: values[0] must come back null and still be an Int.
        rowcodec::decodeRow(layout, {QMetaType::Int, c.column.metaType, QMetaType::QString}, row.constData(), values);
        EXPECT_TRUE(values[0].isNull());
        EXPECT_EQ(values[0].userType(), QMetaType::Int);
        EXPECT_EQ(values[1], c.out);
        EXPECT_EQ(values[2], QVariant(QStringLiteral("eind")));

        // Copying encoded cells gives the same bytes.
        rowcodec::RowWriter copy(layout);
        // Column 0 is null, so cellPointer hands addEncoded a null pointer, which must write the
        // same null mark as addNull did.
        copy.begin();
        for (int column = 0; column < 3; ++column)
            copy.addEncoded(rowcodec::cellPointer(layout, row.constData(), column));
        EXPECT_EQ(copy.toByteArray(), row);
    }
}

TEST(RowCodec, UnusableValuesBecomeNull)
{
    // A value that its column cannot hold must not fail the row or shift its neighbours: each of
    // the four adds still fills its own cell, with a null.
    const rowcodec::Layout layout = layoutOf({{QMetaType::QDate, 0, false}, {QMetaType::Double, 2, false},
                                              {QMetaType::Double, 2, false}, {QMetaType::QDateTime, 0, false}});
    rowcodec::RowWriter writer(layout);
    writer.begin();
    writer.add(QDate());
    writer.add(QStringLiteral("geen getal"));
    writer.add(1e300); // does not fit 64 bits of cents
    writer.add(QDateTime());
    const QByteArray row = writer.toByteArray();
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(rowcodec::cellPointer(layout, row.constData(), column), nullptr) << column;
}

// Text bytes as the engine hands them encode as the driver's QString of
// them does, broken UTF-8 included; scaled units come to the column's scale.
TEST(RowCodec, TypedAddsEncodeAsTheirQVariants)
{
    // Besides valid text these hold a lead byte without its followers, an overlong form, an
    // encoded surrogate and a code point above U+10FFFF. The blank after an escape matters:
    // without it the B of BOM would be read as another hex digit.
    const struct {
        const char *bytes;
        bool fixedChar;
    } texts[] = {
        {"Caf\xc3\xa9 \xf0\x9f\x8c\xb7", false},
        {"J   ", true},
        {"  ", true},
        {"\xef\xbb\xbf BOM", false},
        {"kapot \xc3", false},
        {"\xc0\xaf overlong", false},
        {"\xed\xa0\x80 surrogaat", false},
        {"\xf4\x90\x80\x80 te groot", true},
        {"\xe2\x82 half \xe2\x82\xac   ", true},
    };
    for (const auto &t : texts) {
        const rowcodec::Layout layout = layoutOf({{QMetaType::QString, 0, t.fixedChar}});
        rowcodec::RowWriter typed(layout);
        typed.begin();
        typed.addText(t.bytes, std::strlen(t.bytes));
        rowcodec::RowWriter viaVariant(layout);
        viaVariant.begin();
        viaVariant.add(QString::fromUtf8(t.bytes));
        // The encoded bytes are compared, not the decoded texts, so both roads must agree on
        // replacement characters, trimming and length alike.
        EXPECT_EQ(typed.toByteArray(), viaVariant.toByteArray()) << t.bytes;
    }

    // Going from scale 2 to 4 multiplies the units by 100: 12345 becomes 1234500, shown as
    // 123.4500. Going from 3 to 2 divides by 10 and rounds halves away from zero: 12.345 gives
    // 12.35 and -12.345 gives -12.35, but -12.344 gives -12.34. The last case times 100 exceeds
    // the largest 64-bit integer and must become null instead of wrapping.
    const struct {
        qint64 units;
        int scale;
        int columnScale;
        const char *out; // empty: null
    } decimals[] = {
        {12345, 2, 2, "123.45"},  {12345, 2, 4, "123.4500"}, {12345, 3, 2, "12.35"},
        {-12345, 3, 2, "-12.35"}, {-12344, 3, 2, "-12.34"},  {922337203685477580, 0, 2, ""},
    };
    for (const auto &d : decimals) {
        const rowcodec::Layout layout = layoutOf({{QMetaType::Double, d.columnScale, false}});
        rowcodec::RowWriter writer(layout);
        writer.begin();
        writer.addDecimal(d.units, d.scale);
        const char *cell = rowcodec::cellPointer(layout, writer.data(), 0);
        // A null cell is turned into a null QString, which Qt compares as equal to the empty text
        // in the table.
        EXPECT_EQ(cell ? rowcodec::decodeDecimal(cell).toString() : QString(), QLatin1String(d.out)) << d.units;
    }
}

TEST(RowCodec, CellsCompareByValueWithNullsFirst)
{
    // Each pair would fail under some wrong comparison: negatives taken as unsigned, a date-time
    // ordered by its clock (23:00 on the first day comes before 1:00 on the next), or a text not
    // placed before the longer one it begins.
    const struct {
        Column column;
        QVariant low;
        QVariant high;
    } cases[] = {
        {{QMetaType::Int, 0, false}, -5, 3},
        {{QMetaType::LongLong, 0, false}, qlonglong(-1), qlonglong(1) << 40},
        {{QMetaType::Double, 0, false}, -0.5, 0.25},
        {{QMetaType::Double, 2, false}, -1.01, -1.0},
        {{QMetaType::QDate, 0, false}, QDate(2023, 12, 31), QDate(2024, 1, 1)},
        {{QMetaType::QDateTime, 0, false}, QDateTime(QDate(2024, 1, 1), QTime(23, 0)),
         QDateTime(QDate(2024, 1, 2), QTime(1, 0))},
        {{QMetaType::QString, 0, false}, QStringLiteral("ab"), QStringLiteral("abc")},
        {{QMetaType::Bool, 0, false}, false, true},
    };
    for (const auto &c : cases) {
        // The same column three times, so that low, high and null share one kind and kinds[0]
        // serves every comparison.
        const rowcodec::Layout layout = layoutOf({c.column, c.column, c.column});
        rowcodec::RowWriter writer(layout);
        writer.begin();
        writer.add(c.low);
        writer.add(c.high);
        writer.addNull();
        const QByteArray row = writer.toByteArray();
        const char *low = rowcodec::cellPointer(layout, row.constData(), 0);
        const char *high = rowcodec::cellPointer(layout, row.constData(), 1);
        const char *null = rowcodec::cellPointer(layout, row.constData(), 2);
        const CellKind kind = layout.kinds[0];
        // Exactly -1 and 1 are expected, not just a negative or positive number.
        EXPECT_EQ(rowcodec::compareCells(kind, low, high), -1) << c.low.toString().toStdString();
        EXPECT_EQ(rowcodec::compareCells(kind, high, low), 1) << c.low.toString().toStdString();
        EXPECT_EQ(rowcodec::compareCells(kind, low, low), 0);
        EXPECT_EQ(rowcodec::compareCells(kind, null, low), -1);
        EXPECT_EQ(rowcodec::compareCells(kind, null, null), 0);
        EXPECT_TRUE(rowcodec::cellsEqual(kind, low, low));
        EXPECT_FALSE(rowcodec::cellsEqual(kind, low, high));
        // A null cell is a null pointer here, so cellsEqual and compareCells must test for it
        // before reading.
        EXPECT_FALSE(rowcodec::cellsEqual(kind, null, low));
    }
}

namespace {

// A store of (NUMMER integer, NAAM text) rows.
class RowStoreTest : public ::testing::Test {
protected:
    RowStoreTest()
    {
        FieldDef nummer;
        nummer.name = QStringLiteral("NUMMER");
        nummer.dataType = QMetaType::Int;
        FieldDef naam;
        naam.name = QStringLiteral("NAAM");
        naam.dataType = QMetaType::QString;
        naam.size = 40;
        // Must come before the first row: row() encodes with the layout that setColumns fills, and
        // contents() counts on NUMMER being cell 0 and NAAM cell 1.
        store.setColumns({nummer, naam});
    }

    QByteArray row(int nummer, const QString &naam) const
    {
        rowcodec::RowWriter writer(store.layout);
        writer.begin();
        writer.add(nummer);
        writer.add(naam);
        return writer.toByteArray();
    }

    // "nummer:naam" of every row in natural order, "-" marking pending deletes.
    QStringList contents() const
    {
        QStringList out;
        // order holds row ids in their display order, while cells and flags are looked up by id.
        // An inserted row can therefore stand in the middle without changing the ids of others.
        for (int id : store.order) {
            const QString text = QStringLiteral("%1:%2").arg(
                rowcodec::decodeCell(CellKind::Int32, store.cell(id, 0)).toInt())
                                     .arg(rowcodec::decodeCell(CellKind::Text, store.cell(id, 1)).toString());
            out.append(store.flags[std::size_t(id)] == RowStore::PendingDelete ? u'-' + text : text);
        }
        return out;
    }

    // Copies the bytes out, with rowSize finding where the row ends, because originalRow gives
    // only a pointer to its start.
    QByteArray original(int id) const
    {
        const char *bytes = store.originalRow(id);
        return QByteArray(bytes, qsizetype(rowcodec::rowSize(store.layout, bytes)));
    }

    // Adds a row as if read from the database and returns its id; such a row is not logged as a
    // change.
    int add(int nummer, const QString &naam)
    {
        const QByteArray bytes = row(nummer, naam);
        return store.appendFetched(bytes.constData(), std::size_t(bytes.size()));
    }

    RowStore store;
};

} // namespace

TEST_F(RowStoreTest, ChangesAreLoggedMergedAndCancelled)
{
    const int a = add(1, QStringLiteral("Anemoon"));
    const int b = add(2, QStringLiteral("Begonia"));
    const int c = add(3, QStringLiteral("Crocus"));
    EXPECT_TRUE(store.changes.empty());

    QByteArray bytes = row(2, QStringLiteral("Bloesem"));
    store.updateRow(b, bytes.constData(), std::size_t(bytes.size()));
    bytes = row(2, QStringLiteral("Boterbloem"));
    store.updateRow(b, bytes.constData(), std::size_t(bytes.size()));
    bytes = row(9, QStringLiteral("Nieuw"));
    // The last argument is the id of the row to insert before, so Nieuw lands in front of Crocus.
    const int n = store.insertRow(bytes.constData(), std::size_t(bytes.size()), c);
    // A delete only marks the row: it keeps its place in the order until the change is merged.
    store.deleteRow(a);
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("-1:Anemoon"), QStringLiteral("2:Boterbloem"),
                                       QStringLiteral("9:Nieuw"), QStringLiteral("3:Crocus")}));
    // The original of a twice-changed row is the stored one, not the between state.
    EXPECT_EQ(original(b), row(2, QStringLiteral("Begonia")));
    EXPECT_EQ(store.changes.at(b).kind, RowChange::Modified);
    EXPECT_EQ(store.changes.at(n).kind, RowChange::Inserted);
    // Sequence numbers follow the order in which the rows were changed, here b, n, a, whatever
    // their ids or places.
    EXPECT_LT(store.changes.at(b).sequence, store.changes.at(n).sequence);
    EXPECT_LT(store.changes.at(n).sequence, store.changes.at(a).sequence);

    // Writing back the update and the delete leaves only the insert pending.
    store.mergeChanges({b, a});
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("2:Boterbloem"), QStringLiteral("9:Nieuw"), QStringLiteral("3:Crocus")}));
    EXPECT_FALSE(store.isLive(a));
    EXPECT_EQ(store.changes.size(), 1u);

    // Cancelling drops the insert and restores an edit and a delete.
    bytes = row(3, QStringLiteral("Cyclaam"));
    store.updateRow(c, bytes.constData(), std::size_t(bytes.size()));
    store.deleteRow(c);
    store.cancelChanges();
    // Begonia does not return: merging made Boterbloem the stored state of b. Row c goes back past
    // both its delete and its edit to Crocus.
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("2:Boterbloem"), QStringLiteral("3:Crocus")}));
    EXPECT_TRUE(store.isLive(c));
    EXPECT_TRUE(store.changes.empty());

    // An insert deleted before it was written leaves nothing to write.
    bytes = row(10, QStringLiteral("Kort"));
    const int k = store.insertRow(bytes.constData(), std::size_t(bytes.size()), -1);
    store.deleteRow(k);
    EXPECT_TRUE(store.changes.empty());
    EXPECT_EQ(contents().size(), 2);
}

TEST_F(RowStoreTest, CompactingTheArenaKeepsEveryRowAndOriginal)
{
    // The store starts empty, so row i gets id i; the loops below use the id as NUMMER and in the
    // expected texts.
    for (int i = 0; i < 100; ++i)
        add(i, QStringLiteral("rij %1").arg(i));
    // Rewriting rows again and again leaves megabytes of old bytes behind,
    // which the store compacts on the way.
    const QString longName(1000, u'x');
    // 6000 rewrites of 900 to 959 letters each come to over 5.5 million bytes, while the limit
    // checked below is 3 MiB. Each round is one letter longer than the last, so a new version
    // never fits in the place of the old one.
    for (int round = 0; round < 60; ++round) {
        for (int id = 0; id < 100; ++id) {
            const QByteArray bytes = row(id, longName.left(900 + round) + QString::number(id));
            store.updateRow(id, bytes.constData(), std::size_t(bytes.size()));
        }
    }
    EXPECT_LT(store.memoryUsed(), std::size_t(3) << 20);
    // Round 59 wrote last, hence 900 + 59 = 959 letters. The originals must have moved along with
    // the current rows, though no update has touched them since the first.
    for (int id = 0; id < 100; ++id) {
        EXPECT_EQ(rowcodec::decodeCell(CellKind::Text, store.cell(id, 1)).toString(),
                  longName.left(959) + QString::number(id));
        EXPECT_EQ(original(id), row(id, QStringLiteral("rij %1").arg(id)))
            << id;
    }
    // Cancelling after compaction must find the original at its new place.
    store.cancelChanges();
    EXPECT_EQ(rowcodec::decodeCell(CellKind::Text, store.cell(42, 1)).toString(), QStringLiteral("rij 42"));
}
