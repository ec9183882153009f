#pragma once
// Value rules shared by fields, filters, locate and lookup: converting a value
// to a field's type (Dutch dates and decimal commas accepted), comparing two
// values of possibly different types, and LIKE matching.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace platform::values {

bool isNumericType(int metaTypeId);
bool isIntegralType(int metaTypeId);
bool isTemporalType(int metaTypeId);
bool isTextType(int metaTypeId);

// "31-12-2024", "31-12-2024 13:45[:10]", "2024-12-31[ 13:45:10]", "2024-12-31T13:45:10".
QDate parseDate(const QString &text);
QDateTime parseDateTime(const QString &text);
QTime parseTime(const QString &text);
// A number in Dutch form when the text has a comma ("1,5", "0,125",
// "1.234,5"), else in C notation ("1.5", "1e3").
std::optional<double> parseNumber(const QString &text);
std::optional<qint64> parseInteger(const QString &text);

// `value` converted to QMetaType `targetType`; nullopt when it cannot be. A null
// value, or an empty text for a non-text type, converts to the typed null.
std::optional<QVariant> convert(const QVariant &value, int targetType);

QStringView withoutTrailingBlanks(QStringView text);

// Order of two values (-1, 0, 1); nullopt when either is null or they cannot
// be compared. Numbers compare as numbers, dates as dates (texts are parsed),
// texts without their trailing blanks.
std::optional<int> compare(const QVariant &a, const QVariant &b, bool caseInsensitive);

// SQL LIKE: % any run, _ one character; trailing blanks of `text` ignored.
bool like(QStringView text, QStringView pattern, bool caseInsensitive);

} // namespace platform::values
