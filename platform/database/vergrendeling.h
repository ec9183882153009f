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
// and the wait ran out. A row another transaction changed and committed after
// this one began is not "busy": the engine refuses that write with an update
// conflict, which the callers that compare rows as read handle themselves.
bool isBezet(const QSqlError &fout);

} // namespace platform
