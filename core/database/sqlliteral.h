#pragma once
// SQL literals: how a text, a date, a date-time, a whole number and a real
// number are written into a statement composed as text, and when NULL is
// written instead. User text reaches a statement only through StrToSQL or as
// a bound parameter. Zero dates are as in datumtijd.h: an invalid QDate or
// QDateTime (or 30 December 1899).
#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

// NULL for an empty text; otherwise the text between single quotes with every
// quote inside doubled: O'Neil -> 'O''Neil'.
QString StrToSQL(const QString &tekst);

// '05.03.2024'; NULL for a zero date or a date before 30 December 1899.
QString DatumToSQL(const QDate &datum);

// '05.03.2024 14:07:09' (the quotes only with `quote`). A zero date-time gives
// `standaard` unchanged and unquoted, unless `standaard` is exactly
// "NoDefault": then it is written as 30.12.1899 00:00:00.
QString DatumTijdToSQL(const QDateTime &datumTijd, const QString &standaard = QStringLiteral("NULL"),
                       bool quote = true);

QString IntToSQL(qint64 getal);

// FloatToStrPunt of the number; NULL for a value that is not a number or is
// infinite (no SQL literal exists for those).
QString FloatToSQL(double getal);

// The shortest text with at most 15 significant digits, "." as decimal
// separator whatever the locale, no thousands separator: 12, 0, 2.5, 0.00001.
// The scientific form (1E15, 1.5E-7) only when the decimal exponent lies
// outside -5..14. "NAN", "INF", "-INF" for values that are no number.
QString FloatToStrPunt(double getal);

} // namespace core
