// Rounding up to whole units and reading possibly empty database values.
#include "core/helpers/getallen.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <limits>

using namespace core;

// The number is rounded up first and then held to the minimum: 2.5 becomes 3, and a minimum of 5
// makes that 5. The sum 0.1 + 0.2 still rounds up to 1, NaN with minimum 0 gives 0, and 1e20 stops
// at the largest int instead of overflowing.
TEST(Getallen, AfrondenNaarBovenMin)
{
    struct Case { int minimum; double getal; int uit; };
    const Case cases[] = {
        {1, 0.0, 1},
        {0, 2.01, 3},
        {0, 2.0, 2},
        {0, 0.1 + 0.2, 1},
        {5, 2.5, 5},
        {0, -1.5, 0},
        {-5, -1.5, -1},   // rounded up, not toward zero plus one
        {0, std::numeric_limits<double>::quiet_NaN(), 0},
        {0, 1e20, std::numeric_limits<int>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AfrondenNaarBovenMin(c.minimum, c.getal), c.uit) << c.minimum << ' ' << c.getal;
}

// Empty means invalid, null or a null string; a single space is not empty, yet reads as 0. Text
// must be a whole number once outer spaces are dropped, so "1.5" gives 0, while the double 2.5 is
// rounded away from zero to 3. Values outside 32 bits, such as 1 << 40, give 0.
TEST(Getallen, LeegEnInteger)
{
    struct Case { QVariant waarde; bool leeg; qint32 geheel; };
    const Case cases[] = {
        {QVariant(), true, 0},
        {QVariant(QMetaType::fromType<int>()), true, 0},        // a database NULL
        {QVariant(QMetaType::fromType<QString>()), true, 0},
        {QString(), true, 0},
        {QByteArray(), true, 0},
        {QString(QStringLiteral(" ")), false, 0},
        {QString(QStringLiteral("12")), false, 12},
        {QString(QStringLiteral(" 12 ")), false, 12},
        {QString(QStringLiteral("-3")), false, -3},
        {QString(QStringLiteral("abc")), false, 0},
        {QString(QStringLiteral("1.5")), false, 0},
        {QString(QStringLiteral("99999999999")), false, 0},
        {0, false, 0},
        {42, false, 42},
        {2.5, false, 3},
        {-2.5, false, -3},
        {1e12, false, 0},                                        // does not fit: 0, not a wrapped value
        {Q_INT64_C(1) << 40, false, 0},
        {true, false, 1},
        {QDate(2024, 1, 1), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waarde.toString().toStdString());
        EXPECT_EQ(IsLeegVariant(c.waarde), c.leeg);
        EXPECT_EQ(VarNaarInteger(c.waarde), c.geheel);
    }
}
