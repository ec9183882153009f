#pragma once
// The statements the stores of received messages run: values are bound,
// never pasted into the SQL, and every statement is logged on the SQL channel.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace messaging {

// Runs one statement on the main connection; throws core::DatabaseError
// (with the database's reason) when it fails. Returns the rows affected.
int voerUit(const QString &sql, const QVariantList &waarden);

// The first column of the first row of a SELECT; an invalid QVariant when
// there is no row. Throws core::DatabaseError when it fails.
QVariant leesWaarde(const QString &sql, const QVariantList &waarden);

// Text from a file as a value: an empty text is stored as NULL.
QVariant tekstOfNull(const QString &waarde);
// A whole number as a value, NULL when it is 0.
QVariant getalOfNull(int waarde);
// A date-time as a value, NULL when it is missing or the zero day.
QVariant datumOfNull(const QDateTime &waarde);

} // namespace messaging
