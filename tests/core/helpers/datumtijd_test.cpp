// Date texts: the pattern letters, minutes after an hour, and zero dates.
#include "core/helpers/datumtijd.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace core;

// Each row goes through both FormatDatumTijd and DatumTijdToString, so the two must give the same
// text. The letter m means the month until an hour has come before it, then minutes: at 14:07 in
// March "mm hh mm" gives "03 14 07". Upper and lower case count alike, and n means minutes
// anywhere.
TEST(DatumTijd, PatternLetters)
{
    // Day, month, minute and second are below ten, so padding shows: d gives 5 and dd gives 05.
    const QDateTime middag(QDate(2024, 3, 5), QTime(14, 7, 9));
    // An hour below ten shows that a single h is not padded, and the year 2009 that yy keeps its
    // zero: 09.
    const QDateTime ochtend(QDate(2009, 11, 23), QTime(9, 5, 3));
    struct Case { QDateTime datumTijd; const char *patroon; const char *tekst; };
    const Case cases[] = {
        {middag, "dd.mm.yyyy hh:mm", "05.03.2024 14:07"},
        {middag, "ddmmyy", "050324"},
        {middag, "yymmdd", "240305"},
        {middag, "yyyymmdd", "20240305"},
        {middag, "yyyy_mm_dd", "2024_03_05"},
        {middag, "d-m-yyyy", "5-3-2024"},
        {middag, "ddmmyy-hh:MM", "050324-14:07"},   // MM after hh: minutes
        {middag, "YYYYMMDDhhmmss", "20240305140709"},
        {middag, "DD.MM.YYYY", "05.03.2024"},
        {middag, "hh:nn:ss", "14:07:09"},
        {middag, "mm hh mm", "03 14 07"},
        {middag, "yy/mm", "24/03"},                   // other characters stay as they are
        {middag, "y yyy", "24 2024"},
        {ochtend, "h:nn", "9:05"},
        {ochtend, "h:n:s", "9:5:3"},
        {ochtend, "d-m-yy", "23-11-09"},
        {QDateTime(), "dd.mm.yyyy hh:nn:ss", "30.12.1899 00:00:00"}, // a zero date is written too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.patroon);
        EXPECT_EQ(FormatDatumTijd(QString::fromUtf8(c.patroon), c.datumTijd), QString::fromUtf8(c.tekst));
        EXPECT_EQ(DatumTijdToString(QString::fromUtf8(c.patroon), c.datumTijd), QString::fromUtf8(c.tekst));
    }
}

TEST(DatumTijd, DatumToStr)
{
    EXPECT_EQ(DatumToStr(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // An invalid QDate is written as the zero date, not as an empty text.
    EXPECT_EQ(DatumToStr(QDate()), QStringLiteral("30.12.1899"));
}

// The default replaces a zero date as it stands, without quotes even when quote is true: 5 March
// becomes '050324' but NULL stays bare. QDateTime() and NulDatumTijd() both count as zero dates.
TEST(DatumTijd, DatumToStrFormaatGivesTheDefaultForAZeroDate)
{
    const QDateTime middag(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case { QDateTime datumTijd; const char *standaard; bool quote; const char *tekst; };
    const Case cases[] = {
        {middag, "NULL", true, "'050324'"},
        {middag, "NULL", false, "050324"},
        {QDateTime(), "NULL", true, "NULL"},
        {QDateTime(), "", true, ""},
        {NulDatumTijd(), "NULL", false, "NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.standaard << ' ' << c.quote);
        EXPECT_EQ(DatumToStrFormaat(QStringLiteral("ddmmyy"), QString::fromUtf8(c.standaard), c.quote, c.datumTijd),
                  QString::fromUtf8(c.tekst));
    }
}

TEST(DatumTijd, DelenVanDeKlok)
{
    // Hour 9 and minute 7 would lose a digit without padding; uurMinuut joins the two with no
    // separator.
    const DatumTijdDelen delen = Get_DatumTijdDelen(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 42)));
    EXPECT_EQ(delen.datum, QStringLiteral("240305"));
    EXPECT_EQ(delen.uur, QStringLiteral("09"));
    EXPECT_EQ(delen.minuut, QStringLiteral("07"));
    EXPECT_EQ(delen.uurMinuut, QStringLiteral("0907"));
}
