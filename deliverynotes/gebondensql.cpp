#include "deliverynotes/gebondensql.h"

#include "core/dm.h"
#include "platform/abort.h"
#include "platform/logging.h"

#include <QSqlError>

namespace deliverynotes {

QSqlQuery GebondenUitvoeren(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q(core::DM->sqlConn());
    q.setForwardOnly(true);
    bool gelukt = q.prepare(sql);
    for (const QVariant &w : waarden)
        q.addBindValue(w);
    gelukt = gelukt && q.exec();
    if (!gelukt) {
        const QString reden = q.lastError().text();
        platform::Log::error(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + reden);
        platform::abortSilently(reden);
    }
    return q;
}

} // namespace deliverynotes
