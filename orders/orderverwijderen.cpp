#include "orders/orderverwijderen.h"

#include "deliverynotes/gebondensql.h"
#include "deliverynotes/transactie.h"

#include <QString>

namespace orders {

namespace {

// Every table whose rows belong to an order by its ORDERNUMMER.
constexpr const char *regeltabellen[] = {
    "ORDERITEM_KENMERKEN",      "ORG_ORDERITEM_KENMERKEN",      "ORDERITEM_ARTIKELNUMMERS", "ORG_ORDERITEM_ARTIKELNUMMERS",
    "ORDERITEM_NAD_CONTACT",    "ORG_ORDERITEM_NAD_CONTACT",    "ORDERITEM_NAD",            "ORG_ORDERITEM_NAD",
    "ORDERITEM_ORDERNUMMERS",   "ORG_ORDERITEM_ORDERNUMMERS",   "ORDERITEM_VOORWAARDEN",    "ORG_ORDERITEM_VOORWAARDEN",
    "ORDERITEM_DOCUMENT",       "ORDERS_ITEMS",                 "ORG_ORDERS_ITEMS",
};

} // namespace

void OrdersVerwijderen(std::optional<int> nummer)
{
    const auto verwijder = [&](const QString &tabel, const QString &sleutel) {
        if (nummer)
            deliverynotes::VoerUitGebonden(QStringLiteral("delete from %1 where %2 = ?").arg(tabel, sleutel), {*nummer});
        else
            deliverynotes::VoerUitGebonden(QStringLiteral("delete from %1").arg(tabel));
    };
    deliverynotes::InEenTransactie([&] {
        for (const char *tabel : regeltabellen)
            verwijder(QString::fromLatin1(tabel), QStringLiteral("ORDERNUMMER"));
        verwijder(QStringLiteral("ORDERS"), QStringLiteral("NUMMER"));
    });
}

} // namespace orders
