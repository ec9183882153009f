#pragma once
// Keeping what a transaction of the master data wrote. A commit the database
// refuses has already been rolled back; it ends the action with the
// database's own reason, so the grower never takes it for kept.
#include <QSqlDatabase>

namespace platform {
class TransactionScope;
}

namespace masterdata {

// Commits `transactie` (begun on `db`); a refused commit throws
// platform::SqlFout "Wijzigingen niet vastgelegd: <reason>".
void Vastleggen(platform::TransactionScope &transactie, const QSqlDatabase &db);

} // namespace masterdata
