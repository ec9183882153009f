// SQL literals: quoting, NULL for empty texts and zero dates, and numbers with
// a decimal point in the Dutch locale of the test run.
#include "core/database/sqlliteral.h"

#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

TEST(SqlLiteral, StrToSQL)
{
    struct Case { const char *tekst; const char *literal; };
    // Only the empty text becomes NULL; a single space and the word NULL stay quoted texts. Each
    // quote inside is doubled: two quotes become four, and with the two around them the literal
    // has six.
    const Case cases[] = {
        {"", "NULL"},
        {"O'Neil", "'O''Neil'"},
        {"'", "''''"},
        {"''", "''''''"},
        {"x'); delete from NAW; --", "'x''); delete from NAW; --'"},
        {" ", "' '"},
        {"NULL", "'NULL'"},
        {"Rosé \"Avalanche\"", "'Rosé \"Avalanche\"'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrToSQL(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.literal)) << c.tekst;
}

TEST(SqlLiteral, DatumToSQL)
{
    struct Case { QDate datum; const char *literal; };
    // An invalid date and any date up to and including 30.12.1899, day zero, give NULL. The day
    // after it is the first that is written, as day.month.year with leading zeros.
    const Case cases[] = {
        {QDate(), "NULL"},
        {QDate(2024, 2, 30), "NULL"},     // no such date
        {QDate(1899, 12, 30), "NULL"},    // the zero of the day count
        {QDate(1899, 12, 29), "NULL"},    // before it
        {QDate(1899, 12, 31), "'31.12.1899'"},
        {QDate(2024, 1, 1), "'01.01.2024'"},
        {QDate(2024, 3, 5), "'05.03.2024'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatumToSQL(c.datum), QString::fromUtf8(c.literal)) << c.datum.toString(Qt::ISODate).toStdString();
}

TEST(SqlLiteral, DatumTijdToSQL)
{
    const QDateTime middag(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case { QDateTime datumTijd; const char *standaard; bool quote; const char *literal; };
    // The second column is what comes back when there is no moment to write, unquoted even if
    // quote is true. The exact text NoDefault instead has the zero moment written out. Time counts
    // as well: 30.12.1899 at 12:00 is not zero and is written, while midnight on that day gives
    // NULL.
    const Case cases[] = {
        {middag, "NULL", true, "'05.03.2024 14:07:09'"},
        {middag, "NULL", false, "05.03.2024 14:07:09"},
        {QDateTime(), "NULL", true, "NULL"},
        {QDateTime(), "", true, ""},
        {QDateTime(), "NoDefault", true, "'30.12.1899 00:00:00'"},
        {QDateTime(), "NoDefault", false, "30.12.1899 00:00:00"},
        {QDateTime(), "nodefault", true, "nodefault"},     // only the exact text
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "NULL", true, "NULL"},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), "NULL", true, "'30.12.1899 12:00:00'"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "NULL", true, "'31.12.2024 23:59:59'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.datumTijd.toString(Qt::ISODate).toStdString() << ' ' << c.standaard);
        EXPECT_EQ(DatumTijdToSQL(c.datumTijd, QString::fromUtf8(c.standaard), c.quote), QString::fromUtf8(c.literal));
    }
    // With the date alone, the defaults must amount to a NULL literal.
    EXPECT_EQ(DatumTijdToSQL(QDateTime()), QStringLiteral("NULL"));
}

TEST(SqlLiteral, IntToSQL)
{
    EXPECT_EQ(IntToSQL(0), QStringLiteral("0"));
    EXPECT_EQ(IntToSQL(-12), QStringLiteral("-12"));
    EXPECT_EQ(IntToSQL(1234567), QStringLiteral("1234567")); // no thousands separator in nl_NL
    // Thirteen digits do not fit in 32 bits, so this row fails if the parameter is ever narrowed.
    EXPECT_EQ(IntToSQL(Q_INT64_C(8712345678901)), QStringLiteral("8712345678901"));
}

TEST(SqlLiteral, FloatToStrPuntIgnoresTheDutchLocale)
{
    // The run's default locale writes a decimal comma; the literal must not.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    ASSERT_EQ(QLocale().toString(2.5), QStringLiteral("2,5"));

    struct Case { double getal; const char *tekst; };
    // Exponents from -5 to 14 are written in fixed notation, others with an E and no plus sign.
    // Rounding to 15 digits comes before that choice: 999999999999999.9 rounds up to
    // 1000000000000000, whose exponent is 15, so it becomes 1E15. Trailing zeros are dropped and
    // minus zero loses its sign.
    const Case cases[] = {
        {2.5, "2.5"},
        {2, "2"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},                       // rounded to 15 significant digits
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5, "-1234.5"},
        {1234567.125, "1234567.125"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},              // rounding raises the exponent
        {1.5e-7, "1.5E-7"},
        {0.00001, "0.00001"},                     // exponent -5: still fixed
        {0.000001, "1E-6"},
        {-2.5e-10, "-2.5E-10"},
        {1e100, "1E100"},
        {1.23456789012345678, "1.23456789012346"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStrPunt(c.getal), QString::fromUtf8(c.tekst)) << c.tekst;
}

TEST(SqlLiteral, FloatToSQL)
{
    struct Case { double getal; const char *literal; };
    // NaN and both infinities have no plain number literal, so they are stored as NULL.
    const Case cases[] = {
        {2.5, "2.5"},
        {2, "2"},
        {0.1, "0.1"},
        {std::numeric_limits<double>::quiet_NaN(), "NULL"},
        {std::numeric_limits<double>::infinity(), "NULL"},
        {-std::numeric_limits<double>::infinity(), "NULL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToSQL(c.getal), QString::fromUtf8(c.literal)) << c.literal;
    // The plain text conversion does not turn these into NULL but gives words that are no number
    // in SQL. Statements therefore need FloatToSQL for values that may not be finite.
    EXPECT_EQ(FloatToStrPunt(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStrPunt(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}
