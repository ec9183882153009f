/*
 * Opens a transaction, runs the work, announces the change and commits, with both InEenTransactie
 * forms passing through NotaInEenTransactie so that this order is kept in one place.
 */
#include "deliverynotes/notes/transactie.h"

#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/actions/wijzigingen.h"

namespace deliverynotes {

int NotaInEenTransactie(const QSqlDatabase &db, const std::function<int()> &werk)
{
    platform::TransactionScope transactie(db.connectionName());
    // When the work throws, neither the announcement nor the commit below is reached.
    const int eab = werk();
    // The delivery-note lists show what this transaction wrote once it is kept.
    platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Notas, eab == 0 ? QList<int>{} : QList<int>{eab});
    platform::Vastleggen(transactie, QStringLiteral("Transactie niet vastgelegd"));
    return eab;
}

void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk)
{
    NotaInEenTransactie(db, [&] {
        werk();
        // 0 becomes an empty list in the announcement, which stands for all notes.
        return 0;
    });
}

void InEenTransactie(const QSqlDatabase &db, int eab, const std::function<void()> &werk)
{
    NotaInEenTransactie(db, [&] {
        werk();
        return eab;
    });
}

} // namespace deliverynotes
