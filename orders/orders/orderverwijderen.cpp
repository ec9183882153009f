#include "orders/orders/orderverwijderen.h"

#include "core/database/dm.h"
#include "core/database/ordertabellen.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QString>

namespace orders {

void OrdersVerwijderen(core::TDM &dm, std::optional<int> nummer)
{
    const QSqlDatabase db = dm.sqlConn();
    const auto verwijder = [&](const QString &tabel, const QString &sleutel) {
        if (nummer)
            platform::voerUit(db, QStringLiteral("delete from %1 where %2 = ?").arg(tabel, sleutel), {*nummer});
        else
            platform::voerUit(db, QStringLiteral("delete from %1").arg(tabel));
    };
    platform::TransactionScope transactie(dm.verbinding());
    for (const QString &tabel : core::OrderregelTabellen())
        verwijder(tabel, QStringLiteral("ORDERNUMMER"));
    verwijder(QStringLiteral("ORDERS"), QStringLiteral("NUMMER"));
    // Announced as orders, not as notes: the note list shows nothing of an
    // order, and a note made from one keeps its lots.
    platform::Wijzigingen::meld(dm.verbinding(), platform::Gegevens::Orders);
    platform::Vastleggen(transactie);
}

void LegeReferentiesZoeken(core::TDM &dm)
{
    dm.ExecSQL(QStringLiteral("select * from ORDERITEM_ORDERNUMMERS where REFERENTIE = '' "));
}

} // namespace orders
