#include "deliverynotes/notes/transactie.h"

#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/actions/wijzigingen.h"

namespace deliverynotes {

namespace {

void uitvoeren(const QSqlDatabase &db, const QList<int> &notas, const std::function<void()> &werk)
{
    platform::TransactionScope transactie(db.connectionName());
    werk();
    // The delivery-note lists show what this transaction wrote once it is kept.
    platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Notas, notas);
    platform::Vastleggen(transactie, QStringLiteral("Transactie niet vastgelegd"));
}

} // namespace

void InEenTransactie(const QSqlDatabase &db, const std::function<void()> &werk)
{
    uitvoeren(db, {}, werk);
}

void InEenTransactie(const QSqlDatabase &db, int eab, const std::function<void()> &werk)
{
    uitvoeren(db, eab == 0 ? QList<int>{} : QList<int>{eab}, werk);
}

} // namespace deliverynotes
