#include "deliverynotes/notes/transactie.h"

#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/actions/wijzigingen.h"

namespace deliverynotes {

void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk)
{
    platform::TransactionScope transactie(db.connectionName());
    werk();
    // The delivery-note lists show what this transaction wrote once it is kept.
    platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Notas);
    platform::Vastleggen(transactie, QStringLiteral("Transactie niet vastgelegd"));
}

} // namespace deliverynotes
