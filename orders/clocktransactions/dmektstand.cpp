#include "orders/clocktransactions/dmekt.h"

#include "core/database/dm.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

// How far one transaction went: read for the list's actions on its current row.

namespace orders {

TDM_EKT::Transactiestand TDM_EKT::TransactiestandLezen(int nummer) const
{
    Transactiestand stand;
    const std::vector<QSqlRecord> rijen = platform::leesRijen(
        m_dm.sqlConn(), QStringLiteral("select first 1 VERWERKT, FACTUUR, EAB, KWEKERNUMMER, BESTAND from EKT where NUMMER = ?"), {nummer});
    if (rijen.empty())
        return stand;
    const QSqlRecord &rij = rijen.front();
    stand.verwerkt = rij.value(0).toString().trimmed();
    stand.factuur = rij.value(1).toInt();
    stand.eab = rij.value(2).toInt();
    stand.kweker = rij.value(3).toInt();
    stand.bestand = rij.value(4).toString();
    return stand;
}

QString TDM_EKT::FactuurBestand(int factuur) const
{
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select BESTAND from EKT_FACTUUR where NUMMER = ?"), {factuur}).toString();
}

} // namespace orders
