// Dutch numbers, dates and times in the dataset: what a text reads as, and the
// round trip of every field type from display text through entry back to the
// stored value.
#include "platform/dataset.h"
#include "platform/datasetvalues.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

TEST(ParseNumber, ACommaIsTheDutchDecimalSignAndAPointWithoutOneIsCNotation)
{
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
    EXPECT_EQ(values::parseInteger(QStringLiteral("42,0")), 42);
}

TEST(FieldText, EveryTypeSurvivesDisplayThenEntry)
{
    datasettest::DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table WAARDEN (NUMMER integer not null primary key, GETAL integer, "
                                "BEDRAG numeric(15,2), PRIJS numeric(15,3), FACTOR double precision, DATUM date, "
                                "TIJD time, MOMENT timestamp, TEKST varchar(20))"));
    fixture.exec(QStringLiteral("insert into WAARDEN (NUMMER) values (1)"));
    Dataset ds;
    ds.setConnectionName(fixture.name());
    ds.setCommandText(QStringLiteral("select * from WAARDEN"));
    ds.open();

    const struct {
        const char *field;
        QVariant value;
        const char *display;
    } cases[] = {
        {"GETAL", 1500, "1500"},
        {"BEDRAG", 1234.5, "1234,5"},
        {"BEDRAG", 0.29, "0,29"},
        {"PRIJS", 0.125, "0,125"},
        {"PRIJS", 1.5, "1,5"},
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
        field.clear();
        field.setAsString(display);
        EXPECT_EQ(field.value(), c.value) << c.field << " " << c.display;
        ds.post();
        ASSERT_EQ(ds.applyUpdates(0), 0) << ds.lastApplyError().toStdString();
        ds.refresh();
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(c.field)).displayText(), QString::fromUtf8(c.display)) << c.field;
    }
}
