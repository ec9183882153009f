#pragma once
// The engine's plan of a statement, as the optimiser chooses it on the
// database behind `db` (the connection's own attachment), without running it.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Prepares `sql` (positional `?` parameters allowed) and returns its plan,
// e.g. "PLAN JOIN (P INDEX (IX_PTYVWD_EAB), L INDEX (IX_PTYVWD_LIN_PTYVWD))";
// throws std::runtime_error with the engine's reason when it cannot be prepared.
QString QueryPlan(const QSqlDatabase &db, const QString &sql);

} // namespace testsupport
