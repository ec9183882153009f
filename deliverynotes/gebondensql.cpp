#include "deliverynotes/gebondensql.h"

#include "core/dm.h"
#include "platform/logging.h"

#include <QSqlError>
#include <QSqlQuery>

namespace deliverynotes {

namespace {

QSqlQuery uitgevoerd(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q(core::DM->sqlConn());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &waarde : waarden)
        q.addBindValue(waarde);
    if (!q.exec()) {
        platform::Log::error(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + q.lastError().text());
        throw core::DatabaseError(q.lastError().text().toStdString());
    }
    return q;
}

} // namespace

int VoerUitGebonden(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = uitgevoerd(sql, waarden);
    const int aantal = q.numRowsAffected();
    platform::Log::info(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + QString::number(aantal));
    return aantal;
}

QVariant LeesGebonden(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = uitgevoerd(sql, waarden);
    return q.next() ? q.value(0) : QVariant();
}

std::vector<QSqlRecord> RijenGebonden(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = uitgevoerd(sql, waarden);
    std::vector<QSqlRecord> rijen;
    while (q.next())
        rijen.push_back(q.record());
    return rijen;
}

QVariant TekstOfNull(const QString &waarde)
{
    return waarde.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(waarde);
}

} // namespace deliverynotes
