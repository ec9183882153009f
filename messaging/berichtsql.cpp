#include "messaging/berichtsql.h"

#include "core/datumtijd.h"
#include "core/dm.h"
#include "platform/logging.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace messaging {

namespace {

QSqlQuery voorbereid(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q(core::DM->sqlConn());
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

int voerUit(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = voorbereid(sql, waarden);
    const int aantal = q.numRowsAffected();
    platform::Log::info(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + QString::number(aantal));
    return aantal;
}

QVariant leesWaarde(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = voorbereid(sql, waarden);
    return q.next() ? q.value(0) : QVariant();
}

QVariant tekstOfNull(const QString &waarde)
{
    return waarde.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(waarde);
}

QVariant getalOfNull(int waarde)
{
    return waarde == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(waarde);
}

QVariant datumOfNull(const QDateTime &waarde)
{
    if (!waarde.isValid() || core::IsNulDatumTijd(waarde))
        return QVariant(QMetaType(QMetaType::QDateTime));
    return waarde;
}

} // namespace messaging
