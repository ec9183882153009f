#pragma once
// Explicit transactions per connection name. Qt does not tell whether a
// connection is inside a transaction; this keeps that state, so that the
// action dispatch can roll back what an aborted action left open.
// Transactions do not nest: begin() on a connection already in one fails.
#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <functional>

namespace platform {

class Transactions {
public:
    // False when the connection is unknown, closed, cannot do transactions,
    // is already in a transaction, or the database refuses. A connection
    // found lost is made again first; while its database stays out of reach
    // this throws VerbindingVerbroken.
    static bool begin(const QString &connectionName);
    // False when no transaction is open or the database refuses. Either way
    // the connection counts as outside a transaction afterwards: a refused
    // commit is rolled back at once (nothing of it stays, its locks go), and
    // the connection's lastError() gives the database's reason.
    [[nodiscard]] static bool commit(const QString &connectionName);
    static bool rollback(const QString &connectionName);
    static bool inTransaction(const QString &connectionName);
    // A number that tells the open transaction of the connection apart from
    // every earlier one; 0 outside a transaction.
    static quint64 currentId(const QString &connectionName);
    // Rolls back every open transaction among `connectionNames`; returns how
    // many were open.
    static int rollbackOpen(const QStringList &connectionNames);
    // The connection was lost: its open transaction went with it, and is
    // forgotten together with what was to run after its commit.
    static void verbindingVerloren(const QString &connectionName);
    // Runs `action` once the open transaction of the connection commits; a
    // rollback or a failed commit drops it. Without an open transaction it
    // runs at once.
    static void afterCommit(const QString &connectionName, std::function<void()> action);

    // A read-only transaction for reads that belong together (a note opened,
    // looked at and closed): every statement on the connection runs in it
    // until endLezen(). It is no transaction in the sense above
    // (inTransaction() stays false): begin() ends it first, and so does a
    // statement that writes outside a transaction (voorOpdracht()), so the
    // first write runs as without it. Its number (see currentId), 0 when
    // the connection is in a transaction already or cannot begin one.
    static quint64 beginLezen(const QString &connectionName);
    // Ends the connection's read-only transaction, if one is open.
    static void endLezen(const QString &connectionName);
    // The number of the connection's open read-only transaction, else 0.
    static quint64 leesId(const QString &connectionName);
    // Called before `sql` is prepared on the connection: a statement that
    // may write ends the read-only transaction first.
    static void voorOpdracht(const QString &connectionName, const QString &sql);
};

// The reads of one visit in one read-only transaction (Transactions::beginLezen),
// from begin() until end(), the first write, or the end of the scope.
class Leestransactie {
public:
    explicit Leestransactie(const QString &connectionName) : m_connectionName(connectionName) {}
    ~Leestransactie() { end(); }
    Leestransactie(const Leestransactie &) = delete;
    Leestransactie &operator=(const Leestransactie &) = delete;

    // Begins one when none of this scope's is open.
    void begin();
    // Ends this scope's, when still open.
    void end();

private:
    QString m_connectionName;
    quint64 m_id = 0;
};

// A transaction for one block: begun when none is open yet, rolled back when
// the block is left without commit() (an exception, an early return). Inside
// an outer transaction it does nothing: the outer one decides.
class TransactionScope {
public:
    explicit TransactionScope(const QString &connectionName);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Commits the transaction this scope began; true also inside an outer one.
    [[nodiscard]] bool commit();
    bool ownsTransaction() const { return m_own; }
    const QString &connectionName() const { return m_connectionName; }

private:
    QString m_connectionName;
    bool m_own = false;
};

// Commits `transactie`. A commit the database refuses has been rolled back
// already; it throws SqlFout "<wat>: <the database's own reason>", so the
// action ends with that reason and the grower never takes it for kept (a
// lost connection: VerbindingVerbroken).
void Vastleggen(TransactionScope &transactie, const QString &wat = QStringLiteral("Wijzigingen niet vastgelegd"));

} // namespace platform
