#pragma once
// Runs a set of statements on the database of `db` as one transaction: all of
// them are written, or (when one fails and throws) none. Inside a transaction
// that is already open, the work simply joins it. A failed commit throws
// platform::SqlFout. After the commit the delivery notes are announced as
// changed (platform::Wijzigingen): the note the work wrote, so that the note
// lists read that one again, or all of them where the work does not name one.
#include <QSqlDatabase>

#include <functional>

namespace deliverynotes {

// Work on notes it cannot name (many, or found by a condition).
void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk);
// Work on note `eab` (0: a note not stored yet, announced as all).
void InEenTransactie(const QSqlDatabase &db, int eab, const std::function<void()> &werk);
// Work that may make the note it writes (its number is drawn inside):
// `werk` returns that note's number, which is announced and returned.
int NotaInEenTransactie(const QSqlDatabase &db, const std::function<int()> &werk);

} // namespace deliverynotes
