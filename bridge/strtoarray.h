#pragma once
// Splitting the comma-separated feature lists that callers hand the library.

#include <QChar>
#include <QString>
#include <QStringList>

namespace bridge {

// Fills `A` with the elements of `s` separated by `cSeperator`. A separator
// between double quotes does not split; the quotes stay in the element. Empty
// elements count, except after a separator at the very end; nothing is trimmed.
void StrToArrayOfString(QStringList &A, const QString &s, QChar cSeperator);

} // namespace bridge
