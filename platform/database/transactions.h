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
