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
// and the wait for it ran out. After the wait the engine says so as an update
// conflict, the same words it uses at once for a row another transaction
// changed and committed after this one began; that one is no "busy" (the
// callers that compare rows as read handle it), so an update conflict counts
// only when the statement waited (`gewachtMs`) the whole time.
bool isBezet(const QSqlError &fout, qint64 gewachtMs);

// True when the statement failed on an update conflict: another transaction
// changed the row it writes and committed after this one began, or while this
// one waited for it.
bool isGelijktijdigGewijzigd(const QSqlError &fout);

// While one lives, a transaction the driver starts on this thread only reads,
// at read committed: it sees what others commit, never waits for a row, and
// holds back no garbage collection however long it stays open.
class DriverLeestAlleen {
public:
    DriverLeestAlleen();
    ~DriverLeestAlleen();
    DriverLeestAlleen(const DriverLeestAlleen &) = delete;
    DriverLeestAlleen &operator=(const DriverLeestAlleen &) = delete;
};

} // namespace platform
