/*
 * Runs SQL with bound values on the shared connection. Every statement goes through probeer, which
 * logs a failure; uitgevoerd turns that into a DatabaseError for the reading and writing
 * functions, while GebondenUitvoeren calls abortSilently with the reason instead.
 */
#include "deliverynotes/gebondensql.h"

#include "core/dm.h"
#include "platform/abort.h"
#include "platform/logging.h"

#include <QSqlError>

namespace deliverynotes {

namespace {

// Runs the statement; `reden` is empty when it succeeded, else the
// database's reason (logged).
QSqlQuery probeer(const QString &sql, const QVariantList &waarden, QString &reden)
{
    QSqlQuery q(core::DM->sqlConn());
    // Rows can only be read from first to last, which spares the driver from keeping them all.
    q.setForwardOnly(true);
    bool gelukt = q.prepare(sql);
    for (const QVariant &waarde : waarden)
        q.addBindValue(waarde);
    // A statement that failed to prepare is not executed, so lastError still holds the prepare
    // error.
    gelukt = gelukt && q.exec();
    reden = gelukt ? QString() : q.lastError().text();
    if (!gelukt)
        platform::Log::error(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + reden);
    return q;
}

QSqlQuery uitgevoerd(const QString &sql, const QVariantList &waarden)
{
    QString reden;
    QSqlQuery q = probeer(sql, waarden, reden);
    if (!reden.isEmpty())
        throw core::DatabaseError(reden.toStdString());
    return q;
}

} // namespace

QSqlQuery GebondenUitvoeren(const QString &sql, const QVariantList &waarden)
{
    QString reden;
    QSqlQuery q = probeer(sql, waarden, reden);
    if (!reden.isEmpty())
        platform::abortSilently(reden);
    return q;
}

int VoerUitGebonden(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = uitgevoerd(sql, waarden);
    // Qt gives -1 when the number of rows cannot be determined.
    const int aantal = q.numRowsAffected();
    platform::Log::info(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + QString::number(aantal));
    return aantal;
}

QVariant LeesGebonden(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q = uitgevoerd(sql, waarden);
    // An invalid QVariant means that there was no row; a NULL column gives a null value.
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
    // An empty text is bound as a NULL of string type, not as ''.
    return waarde.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(waarde);
}

} // namespace deliverynotes
