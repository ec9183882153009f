#pragma once
// A connection lent to a worker thread for one statement. Qt SQL wants a
// connection used from one thread at a time; while a pass runs a statement
// off the window thread (so that its window stays live and "Stoppen" works),
// the window thread keeps handling events, and one of them (a repaint that
// looks a value up, a timer) could reach for the same connection. The
// program's ways to the database (datasets, statements, transactions) first
// wait here until the connection is back; the window then stands still for
// the rest of that statement, but the two never run at once.
#include <QSqlDatabase>
#include <QSqlDriver>

namespace platform {

class VerbindingBezet {
public:
    // Waits until the connection is free, then holds it until vrijgeven()
    // or the end of this object.
    explicit VerbindingBezet(const QSqlDatabase &db);
    ~VerbindingBezet();
    VerbindingBezet(const VerbindingBezet &) = delete;
    VerbindingBezet &operator=(const VerbindingBezet &) = delete;

    // Called by the worker thread once it is done with the connection: the
    // window thread may be waiting for it inside the pass's wait.
    void vrijgeven();

private:
    const void *m_verbinding;
    bool m_vastgehouden = true;
};

// Returns once no worker thread holds the connection (known by its driver).
void wachtTotVerbindingVrij(const QSqlDriver *driver);
inline void wachtTotVerbindingVrij(const QSqlDatabase &db) { wachtTotVerbindingVrij(db.driver()); }

} // namespace platform
