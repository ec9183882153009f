#pragma once
// Runs a set of statements on the database of `db` as one transaction: all of
// them are written, or (when one fails and throws) none. Inside a transaction
// that is already open, the work simply joins it. A failed commit throws
// platform::SqlFout. After the commit the delivery notes are announced as
// changed (platform::Wijzigingen).
#include <QSqlDatabase>

#include <functional>

namespace deliverynotes {

void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk);

} // namespace deliverynotes
