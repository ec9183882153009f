// Dutch numbers, dates and times in the dataset: what a text reads as, and the
// round trip of every field type from display text through entry back to the
// stored value.
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetvalues.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

// Follows numbers, dates and texts from Dutch notation into the dataset and back. The parse cases
// need no database; the field tests each build their own table in a DatasetDatabase and open a
// Dataset on it. Where a test enters values, they pass through a Field, post() places them in the
// dataset's row and applyUpdates(0) writes them to the database, with 0 expected back. Only after
// that does a refresh() or a direct query show what was really stored, instead of what the dataset
// still remembered.
TEST(ParseNumber, ACommaIsTheDutchDecimalSignAndAPointWithoutOneIsCNotation)
{
    // With a comma present, points before it only group thousands: "1.234,5" is 1234.5. Without
    // one the point is the decimal sign and an exponent is allowed. A second comma, a point after
    // the comma or a trailing unit refuses the whole text, so no leading part is read; an empty
    // text gives no number, not zero.
    const struct {
        const char *text;
        std::optional<double> number;
    } cases[] = {
        {"0,125", 0.125}, {"1,500", 1.5}, {"-3,75", -3.75}, {"1.234,5", 1234.5}, {" 12,0 ", 12.0},
        {"0.125", 0.125}, {"1.5", 1.5},   {"12", 12.0},     {"1e3", 1000.0},    {"-0.5", -0.5},
        {"1,2,3", std::nullopt}, {"12,5.3", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1,5 kg", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(values::parseNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    }
    EXPECT_EQ(values::parseInteger(QStringLiteral("1.000")), 1); // C notation: one, not a thousand
    EXPECT_EQ(values::parseInteger(QStringLiteral("42")), 42);
    // A fraction of zero does not stop a text from being an integer.
    EXPECT_EQ(values::parseInteger(QStringLiteral("42,0")), 42);
}

TEST(FieldText, EveryTypeSurvivesDisplayThenEntry)
{
    datasettest::DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table WAARDEN (NUMMER integer not null primary key, GETAL integer, "
                                "BEDRAG numeric(15,2), PRIJS numeric(15,3), FACTOR double precision, DATUM date, "
                                "TIJD time, MOMENT timestamp, TEKST varchar(20))"));
    // One row with nothing but its key serves all cases: each edits this row again, so a later
    // BEDRAG replaces an earlier one.
    fixture.exec(QStringLiteral("insert into WAARDEN (NUMMER) values (1)"));
    Dataset ds;
    ds.setConnectionName(fixture.name());
    ds.setCommandText(QStringLiteral("select * from WAARDEN"));
    ds.open();

    // Numbers show the decimals of their column's scale, so 1.5 in numeric(15,3) becomes "1,500".
    // Thousands get no points: 1500 shown as "1.500" would read back as 1.5. The double 2/3 needs
    // all sixteen decimals to come back as the same value.
    const struct {
        const char *field;
        QVariant value;
        const char *display;
    } cases[] = {
        {"GETAL", 1500, "1500"},
        {"BEDRAG", 1234.5, "1234,50"},
        {"BEDRAG", 0.29, "0,29"},
        {"BEDRAG", -0.05, "-0,05"},
        {"PRIJS", 0.125, "0,125"},
        {"PRIJS", 1.5, "1,500"},
        {"PRIJS", 1.005, "1,005"},
        {"FACTOR", 2.0 / 3.0, "0,6666666666666666"},
        {"FACTOR", -1500.25, "-1500,25"},
        {"DATUM", QDate(2024, 2, 29), "29-02-2024"},
        {"TIJD", QTime(17, 5, 9), "17:05:09"},
        {"MOMENT", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 1)), "31-12-2024 23:59:01"},
        {"TEKST", QStringLiteral("Roos, rood 1,5"), "Roos, rood 1,5"},
    };
    for (const auto &c : cases) {
        Field &field = ds.fieldByName(QString::fromLatin1(c.field));
        ds.edit();
        field.setValue(c.value);
        const QString display = field.displayText();
        EXPECT_EQ(display, QString::fromUtf8(c.display)) << c.field;
        // Emptied first, so the comparison below cannot succeed on the value that setValue() left
        // behind.
        field.clear();
        field.setAsString(display);
        EXPECT_EQ(field.value(), c.value) << c.field << " " << c.display;
        ds.post();
        ASSERT_EQ(ds.applyUpdates(0), 0) << ds.lastApplyError().toStdString();
        // Rereads the row, so the display text checked next has been through the database and the
        // driver.
        ds.refresh();
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(c.field)).displayText(), QString::fromUtf8(c.display)) << c.field;
    }
}

// What the database holds, to the last digit, after display text went in
// through entry: the driver alone would cut 1,005 to 1,00 and 0,285 to 0,28.
TEST(FieldText, DecimalsAreStoredExactlyAtTheirScale)
{
    datasettest::DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table BEDRAGEN (NUMMER integer not null primary key, "
                                "BEDRAG numeric(15,2), PRIJS numeric(15,3), KLEIN numeric(4,1), GROOT numeric(18,4))"));
    Dataset ds;
    ds.setConnectionName(fixture.name());
    ds.setCommandText(QStringLiteral("select * from BEDRAGEN order by NUMMER"));
    ds.open();

    // Entry rounds to the scale of the column, halves away from zero: "1,005" becomes 1.01 at two
    // decimals, "-0,05" becomes -0.1 at one. Shorter entries are padded, "4,35" to 4.350, and the
    // long amounts must keep every digit.
    const struct {
        const char *field;
        const char *entry;
        const char *display;
        const char *stored;
    } cases[] = {
        {"BEDRAG", "1,005", "1,01", "1.01"},   {"BEDRAG", "0,285", "0,29", "0.29"},
        {"BEDRAG", "-0,285", "-0,29", "-0.29"}, {"BEDRAG", "1234567890123,45", "1234567890123,45", "1234567890123.45"},
        {"PRIJS", "1,0005", "1,001", "1.001"},  {"PRIJS", "4,35", "4,350", "4.350"},
        {"PRIJS", "0,001", "0,001", "0.001"},   {"KLEIN", "-0,05", "-0,1", "-0.1"},
        {"KLEIN", "2,25", "2,3", "2.3"},        {"GROOT", "12345678,9012", "12345678,9012", "12345678.9012"},
    };
    int nummer = 0;
    for (const auto &c : cases) {
        // Each case gets a row of its own, numbered from 1, with the other amounts left null.
        ds.append();
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(++nummer);
        Field &field = ds.fieldByName(QString::fromLatin1(c.field));
        field.setAsString(QString::fromUtf8(c.entry));
        // The rounding is already visible before post(), so the user sees what will be stored.
        EXPECT_EQ(field.displayText(), QString::fromUtf8(c.display)) << c.entry;
        EXPECT_EQ(field.asDecimal().toString(), QString::fromUtf8(c.stored)) << c.entry;
        ds.post();
    }
    ASSERT_EQ(ds.applyUpdates(0), 0) << ds.lastApplyError().toStdString();
    ds.refresh();
    // Counts again from 1, so that each case meets the row it appended.
    nummer = 0;
    for (const auto &c : cases) {
        const QString column = QString::fromLatin1(c.field);
        // The cast happens in the database, so the digits arrive as text and no double in the
        // driver can blur them.
        EXPECT_EQ(fixture.scalar(QStringLiteral("select cast(%1 as varchar(30)) from BEDRAGEN where NUMMER = %2")
                                     .arg(column)
                                     .arg(++nummer))
                      .toString(),
                  QString::fromUtf8(c.stored))
            << c.entry;
        // Stops the test when the row is missing, as the checks below would otherwise read
        // whichever row is current.
        ASSERT_TRUE(ds.locate(QStringLiteral("NUMMER"), nummer));
        EXPECT_EQ(ds.fieldByName(column).displayText(), QString::fromUtf8(c.display)) << c.entry;
        EXPECT_EQ(ds.fieldByName(column).asDecimal().toString(), QString::fromUtf8(c.stored)) << c.entry;
    }

    // An edit finds its row by the exact original values too (no primary key here).
    fixture.exec(QStringLiteral("create table ZONDERSLEUTEL (BEDRAG numeric(15,2), PRIJS numeric(15,3))"));
    // Both columns must match for the update to find this row; neither 1.01 nor 0.285 has an exact
    // double.
    fixture.exec(QStringLiteral("insert into ZONDERSLEUTEL values (1.01, 0.285)"));
    Dataset los;
    los.setConnectionName(fixture.name());
    los.setCommandText(QStringLiteral("select * from ZONDERSLEUTEL"));
    los.open();
    los.edit();
    los.fieldByName(QStringLiteral("BEDRAG")).setAsString(QStringLiteral("2,02"));
    los.post();
    ASSERT_EQ(los.applyUpdates(0), 0) << los.lastApplyError().toStdString();
    // The edited column changed and the other kept its digits.
    EXPECT_EQ(fixture.rows(QStringLiteral("select cast(BEDRAG as varchar(20)), cast(PRIJS as varchar(20)) from ZONDERSLEUTEL")),
              QStringList{QStringLiteral("2.02|0.285")});
}

// Sums over many rows of cents are exact only as decimals.
TEST(FieldText, DecimalSumsAreExact)
{
    datasettest::DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table POSTEN (NUMMER integer not null primary key, BEDRAG numeric(15,2))"));
    for (int i = 1; i <= 10; ++i)
        fixture.exec(QStringLiteral("insert into POSTEN values (?, 0.1)"), {i});
    Dataset ds;
    ds.setConnectionName(fixture.name());
    ds.setCommandText(QStringLiteral("select * from POSTEN"));
    ds.open();
    // The first argument counts units of the last decimal: Decimal(100, 2) is 1.00. Starting at
    // scale 2 makes the sum print as "1,00".
    Decimal sum(0, 2);
    double doubles = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        sum += ds.fieldByName(QStringLiteral("BEDRAG")).asDecimal();
        doubles += ds.fieldByName(QStringLiteral("BEDRAG")).asFloat();
    }
    EXPECT_EQ(sum, Decimal(100, 2));
    EXPECT_EQ(sum.toDutch(), QStringLiteral("1,00"));
    // Ten times the double 0.1 adds up to 0.9999999999999999.
    EXPECT_NE(doubles, 1.0); // why the exact accessor exists
}
