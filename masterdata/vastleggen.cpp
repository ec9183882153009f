/*
 * Turns a refused commit into an exception; the reason is read from `db`, so that must be the
 * transaction's own connection.
 */
#include "masterdata/vastleggen.h"

#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QSqlError>

namespace masterdata {

void Vastleggen(platform::TransactionScope &transactie, const QSqlDatabase &db)
{
    if (!transactie.commit())
        throw platform::SqlFout(QStringLiteral("Wijzigingen niet vastgelegd: ") + db.lastError().databaseText().trimmed());
}

} // namespace masterdata
