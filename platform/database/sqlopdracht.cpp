// Bound statements with one error policy (see sqlopdracht.h).
#include "platform/database/sqlopdracht.h"

#include "platform/system/logging.h"
#include "platform/database/verbindingbezet.h"

#include <QSqlError>

namespace platform {

namespace {

[[noreturn]] void mislukt(const QString &sql, const QSqlQuery &q)
{
    const QString reden = q.lastError().text();
    Log::error(LogChannel::Sql, sql + QStringLiteral(" : ") + reden);
    throw SqlFout(reden);
}

} // namespace

SqlFout::SqlFout(const QString &reden)
    : std::runtime_error(reden.toStdString())
{
}

bool SqlRijen::next()
{
    if (m_query.next())
        return true;
    if (m_query.lastError().type() != QSqlError::NoError)
        mislukt(m_sql, m_query);
    return false;
}

SqlOpdracht::SqlOpdracht(const QSqlDatabase &db, const QString &sql)
    : m_rijen(db, sql)
{
    if (!db.isValid()) {
        Log::error(LogChannel::Sql, sql + QStringLiteral(" : geen databaseverbinding"));
        throw SqlFout(QStringLiteral("Geen databaseverbinding"));
    }
    m_rijen.m_query.setForwardOnly(true);
    wachtTotVerbindingVrij(db);
    if (!m_rijen.m_query.prepare(sql))
        mislukt(sql, m_rijen.m_query);
}

void SqlOpdracht::uitvoeren(const QVariantList &waarden)
{
    QSqlQuery &query = m_rijen.m_query;
    wachtTotVerbindingVrij(query.driver());
    for (int i = 0; i < waarden.size(); ++i)
        query.bindValue(i, waarden[i]);
    if (!query.exec())
        mislukt(m_rijen.m_sql, query);
}

int SqlOpdracht::voerUit(const QVariantList &waarden)
{
    uitvoeren(waarden);
    const int aantal = m_rijen.m_query.numRowsAffected();
    // One line per row stored would make the log grow with every file read:
    // only at the debug level.
    if (Log::enabled(LogChannel::Sql, LogLevel::Debug))
        Log::debug(LogChannel::Sql, m_rijen.m_sql + QStringLiteral(" : ") + QString::number(aantal));
    return aantal;
}

QVariant SqlOpdracht::eersteWaarde(const QVariantList &waarden)
{
    uitvoeren(waarden);
    const QVariant waarde = m_rijen.next() ? m_rijen.value(0) : QVariant();
    m_rijen.finish();
    return waarde;
}

std::vector<QSqlRecord> SqlOpdracht::rijen(const QVariantList &waarden)
{
    uitvoeren(waarden);
    std::vector<QSqlRecord> rijen;
    while (m_rijen.next())
        rijen.push_back(m_rijen.record());
    m_rijen.finish();
    return rijen;
}

SqlRijen &SqlOpdracht::open(const QVariantList &waarden)
{
    uitvoeren(waarden);
    return m_rijen;
}

int voerUit(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(db, sql).voerUit(waarden);
}

QVariant leesWaarde(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(db, sql).eersteWaarde(waarden);
}

std::vector<QSqlRecord> leesRijen(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(db, sql).rijen(waarden);
}

SqlRijen openQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    SqlOpdracht opdracht(db, sql);
    return std::move(opdracht.open(waarden));
}

QVariant tekstOfNull(const QString &waarde)
{
    return waarde.isEmpty() ? nullTekst() : QVariant(waarde);
}

QVariant getalOfNull(int waarde)
{
    return waarde == 0 ? nullInt() : QVariant(waarde);
}

QVariant getalOfNull(const std::optional<int> &waarde)
{
    return waarde ? QVariant(*waarde) : nullInt();
}

QVariant datumOfNull(const QDateTime &waarde)
{
    return waarde.isValid() ? QVariant(waarde) : nullDatum();
}

} // namespace platform
