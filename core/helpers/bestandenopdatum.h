#pragma once
// The files of a folder written within a range of days, for the windows that
// list received or sent message files of a period.
#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

// Clears `lijst` and fills it with the full paths of the files in `map` (not
// its sub-folders) whose last-write day, local time, lies from `van` through
// `tot`, in name order. An empty folder name stops the action with the
// message "lokatie niet bekend. Zie algemene instellingen, lokaties".
void BestandenInMapOpDatum(QStringList &lijst, const QString &map, const QDate &van, const QDate &tot);

} // namespace core
