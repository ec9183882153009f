#pragma once
// Explicit transactions per connection name. Qt does not tell whether a
// connection is inside a transaction; this keeps that state, so that the
// action dispatch can roll back what an aborted action left open.
// Transactions do not nest: begin() on a connection already in one fails.
#include <QString>
#include <QStringList>

namespace platform {

class Transactions {
public:
    // False when the connection is unknown, closed, cannot do transactions,
    // is already in a transaction, or the database refuses.
    static bool begin(const QString &connectionName);
    // False when no transaction is open or the database refuses. Either way
    // the connection counts as outside a transaction afterwards (Qt drops its
    // transaction handle after a commit or rollback attempt).
    static bool commit(const QString &connectionName);
    static bool rollback(const QString &connectionName);
    static bool inTransaction(const QString &connectionName);
    // Rolls back every open transaction among `connectionNames`; returns how
    // many were open.
    static int rollbackOpen(const QStringList &connectionNames);
};

} // namespace platform
