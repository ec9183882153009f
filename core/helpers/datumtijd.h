#pragma once
// Date and time texts in the program's fixed patterns ("dd.mm.yyyy",
// "yymmdd", "ddmmyy-hh:MM", ...), and what counts as a zero date.
//
// Zero date: the stored dates of the old day count start at 30 December 1899
// 00:00 (the value 0), and a date that was never filled in holds that value.
// Here a zero date is an invalid (null) QDate or QDateTime; the date
// 30 December 1899 (at 00:00 for a date-time) counts as zero as well, so that
// such values read from old data behave the same. A zero date-time that is
// written anyway shows as 30.12.1899 00:00:00.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

QDateTime NulDatumTijd(); // 30 December 1899 00:00
bool IsNulDatum(const QDate &datum);
bool IsNulDatumTijd(const QDateTime &datumTijd);

// "dd.mm.yyyy".
QString DatumToStr(const QDate &datum);

// The date-time written by a pattern. Pattern letters, in any case (every
// other character is copied unchanged):
//   d / dd      day / two-digit day
//   m / mm      month / two-digit month; but minutes when the nearest preceding
//               pattern letter is h, as in "hh:mm" and "ddmmyy-hh:MM"
//   y, yy / yyy, yyyy   two-digit / four-digit year
//   h / hh      hour / two-digit hour (24-hour clock)
//   n / nn      minutes / two-digit minutes
//   s / ss      seconds / two-digit seconds
// Longer runs of one letter are read from the left in groups of two (four for
// y). A zero date-time is written like any other.
QString FormatDatumTijd(const QString &patroon, const QDateTime &datumTijd);
QString DatumTijdToString(const QString &patroon, const QDateTime &datumTijd);

// A non-zero date-time written by the pattern, between single quotes when
// `quote` is set; a zero date-time gives `standaard` as it is (callers pass an
// empty text or "NULL").
QString DatumToStrFormaat(const QString &patroon, const QString &standaard, bool quote,
                          const QDateTime &datumTijd);

// A duration of `ms` milliseconds in the long time format, "HH:mm:ss" (the
// milliseconds dropped): how the test mode shows the time an action took.
QString VerstrekenTijd(qint64 ms);

// The clock's parts for an interchange reference.
struct DatumTijdDelen {
    QString datum;     // "yymmdd"
    QString uur;       // "hh"
    QString minuut;    // "nn"
    QString uurMinuut; // "hhnn"
};
DatumTijdDelen Get_DatumTijdDelen(const QDateTime &nu = QDateTime::currentDateTime());

} // namespace core
