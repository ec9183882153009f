#pragma once
// How long a write waits for a row another workstation holds. Qt's Firebird
// driver starts every transaction (its own and the one around each statement
// outside a transaction) with the engine's default parameters: wait without
// a limit. A write that met a row another workstation was changing then stood
// still, without a word, until that workstation finished. Every transaction
// the driver starts here waits at most this long; after that the statement
// fails with the engine's lock time-out, which isBezet() recognises.
#include <QSqlError>

namespace platform {

// Seconds a write waits for a row that another transaction holds.
inline constexpr int VergrendelingWachttijd = 5;

// True when the statement failed because another transaction holds the row
// (the wait ran out) or changed it after this transaction began.
bool isBezet(const QSqlError &fout);

} // namespace platform
