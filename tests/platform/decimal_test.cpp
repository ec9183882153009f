// Exact decimals: reading texts, rounding, the doubles the driver hands over,
// and sums that stay exact.
#include "platform/dataset/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

using platform::Decimal;

// Checks Decimal, a whole number of units with a scale, so that Decimal(1285, 3) is 1.285. Values
// come in from a text or a double and are rounded to the scale asked for, halves away from zero.
// Sums and comparisons then work across scales, and a result too large for 64 bits is refused
// instead of wrapping.
TEST(Decimal, ParsesDutchAndCTextsRoundingHalfAwayFromZero)
{
    // "9,995" carries over to 10.00. The last text is 9223372036854775808 hundredths, one more
    // than a qint64 holds, so it is refused. So is "1e3": exponents are not read here.
    const struct {
        const char *text;
        int scale;
        const char *exact; // nullptr: refused
    } cases[] = {
        {"1,25", 2, "1.25"},      {"1.25", 2, "1.25"},      {"-0,125", 3, "-0.125"}, {"0,285", 2, "0.29"},
        {"-0,285", 2, "-0.29"},   {"0,284", 2, "0.28"},     {"1.234,5", 2, "1234.50"}, {" 7 ", 2, "7.00"},
        {"+3,1", 1, "3.1"},       {",5", 1, "0.5"},         {"9,995", 2, "10.00"},   {"12", 0, "12"},
        {"1,5", 0, "2"},          {"1,2,3", 2, nullptr},    {"1.5,3", 2, nullptr},   {"abc", 2, nullptr},
        {"", 2, nullptr},         {",", 2, nullptr},        {"-", 2, nullptr},       {"1e3", 2, nullptr},
        {"99999999999999999999", 2, nullptr},               {"92233720368547758,08", 2, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<Decimal> d = Decimal::parse(QString::fromUtf8(c.text), c.scale);
        if (!c.exact) {
            EXPECT_FALSE(d.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->toString(), QString::fromUtf8(c.exact)) << c.text;
        EXPECT_EQ(d->scale(), c.scale) << c.text;
    }
}

TEST(Decimal, FromDoubleTakesTheDecimalTheDoubleStandsFor)
{
    // Rounding the exact binary value would turn 1.005 into 1.00. A negative that rounds to
    // nothing, such as -0.004, loses its sign.
    const struct {
        double value;
        int scale;
        const char *exact;
    } cases[] = {
        {0.285, 2, "0.29"},   // 0.28499999... as a double
        {1.005, 2, "1.01"},   // 1.00499999...
        {-1.005, 2, "-1.01"},
        {1.0010000000000001, 3, "1.001"}, // how the driver hands over NUMERIC 1.001
        {0.1 + 0.2, 2, "0.30"},
        {4.35, 3, "4.350"},
        {1234567890123.45, 2, "1234567890123.45"},
        {-0.004, 2, "0.00"},
        {1e17, 1, "100000000000000000.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Decimal::fromDouble(c.value, c.scale).toString(), QString::fromUtf8(c.exact)) << c.value;
}

TEST(Decimal, RescalesSumsComparesAndPrints)
{
    // 1285 thousandths are 128.5 hundredths and become 129; 128.4 becomes 128. The sign does not
    // alter the rounding.
    EXPECT_EQ(Decimal(1285, 3).rescaled(2).toString(), QStringLiteral("1.29"));
    EXPECT_EQ(Decimal(-1285, 3).rescaled(2).toString(), QStringLiteral("-1.29"));
    EXPECT_EQ(Decimal(-1284, 3).rescaled(2).toString(), QStringLiteral("-1.28"));
    EXPECT_EQ(Decimal(5, 1).rescaled(3).toString(), QStringLiteral("0.500"));

    // Starts at zero. Equality looks at the value, not the scale: a thousand cents equal
    // Decimal(10, 0).
    Decimal sum;
    for (int i = 0; i < 1000; ++i)
        sum += Decimal(1, 2); // one cent, a thousand times
    EXPECT_EQ(sum, Decimal(10, 0));
    // The larger scale wins: 125 + 100 thousandths make 0.225.
    EXPECT_EQ((Decimal(125, 3) + Decimal(1, 1)).toString(), QStringLiteral("0.225"));
    EXPECT_EQ((Decimal(1, 2) - Decimal(5, 1)).toDutch(), QStringLiteral("-0,49"));
    EXPECT_LT(Decimal(-1, 2), Decimal(0, 0));
    EXPECT_GT(Decimal(1001, 3), Decimal(100, 2));
    EXPECT_EQ(Decimal(-5, 3).toDutch(), QStringLiteral("-0,005"));
    // The lowest qint64 has no positive counterpart, so printing must not depend on negating it.
    EXPECT_EQ(Decimal(std::numeric_limits<qint64>::min(), 2).toString(), QStringLiteral("-92233720368547758.08"));
    EXPECT_DOUBLE_EQ(Decimal(-125, 3).toDouble(), -0.125);
    EXPECT_THROW(Decimal(std::numeric_limits<qint64>::max(), 0) + Decimal(1, 0), std::overflow_error);
}
