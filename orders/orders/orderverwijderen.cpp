#include "orders/orders/orderverwijderen.h"

#include "core/database/dm.h"
#include "core/database/ordertabellen.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"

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
    deliverynotes::InEenTransactie(db, [&] {
        for (const QString &tabel : core::OrderregelTabellen())
            verwijder(tabel, QStringLiteral("ORDERNUMMER"));
        verwijder(QStringLiteral("ORDERS"), QStringLiteral("NUMMER"));
    });
}

} // namespace orders
