#pragma once
// Runs a set of statements on the database of `db` as one transaction: all of
// them are written, or (when one fails and throws) none. Inside a transaction
// that is already open, the work simply joins it. A failed commit throws
// platform::SqlFout. After the commit the delivery notes are announced as
// changed (platform::Wijzigingen): all of them, or the one note `eab` the
// work wrote.
#include <QSqlDatabase>

#include <functional>

namespace deliverynotes {

void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk);
void InEenTransactie(const QSqlDatabase &db, int eab, const std::function<void()> &werk);

} // namespace deliverynotes
