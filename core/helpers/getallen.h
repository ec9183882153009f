#pragma once
// Whole numbers from quantities and from database values: rounding up to
// whole trolleys, shelves and containers, and reading a value that may be
// empty as an integer.
#include <QVariant>

namespace core {

// The number rounded up to a whole number, and at least `minimum`
// (minimum 1 and 0.0 give 1; minimum 0 and 2.01 give 3). A value that is no
// number gives `minimum`; results beyond 32 bits are held at its limits.
int AfrondenNaarBovenMin(int minimum, double getal);

// True for an invalid or null value and for an empty text (QString or
// QByteArray); false for any number, date or boolean.
bool IsLeegVariant(const QVariant &waarde);

// 0 when IsLeegVariant holds; otherwise the value as a 32-bit integer
// (numbers rounded to the nearest, texts read as whole numbers), and 0 when
// it is no number or does not fit.
qint32 VarNaarInteger(const QVariant &waarde);

} // namespace core
