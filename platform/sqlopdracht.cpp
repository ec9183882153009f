// Bound statements with one error policy (see sqlopdracht.h).
#include "platform/sqlopdracht.h"

#include "platform/logging.h"
#include "platform/verbindingbezet.h"

#include <QSqlError>

namespace platform {

namespace {

QString &hoofdverbindingNaam()
{
    static QString naam;
    return naam;
}

// The log gets the statement with the reason; the exception carries the reason alone, so a caller
// that shows it does not show SQL.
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

// Only the name is kept. The connection is looked up again at each use, so a later call affects
// new statements and not those already prepared.
void setHoofdverbinding(const QString &connectionName)
{
    hoofdverbindingNaam() = connectionName;
}

QSqlDatabase hoofdverbinding()
{
    // The false keeps Qt from opening a closed connection as a side effect of the lookup.
    return QSqlDatabase::database(hoofdverbindingNaam(), false);
}

SqlOpdracht::SqlOpdracht(const QString &sql)
    : SqlOpdracht(hoofdverbinding(), sql)
{
}

SqlOpdracht::SqlOpdracht(const QSqlDatabase &db, const QString &sql)
    : m_sql(sql), m_query(db)
{
    // Forward-only has to be set before the statement is prepared and run. Rows can then be walked
    // just once, with next().
    m_query.setForwardOnly(true);
    wachtTotVerbindingVrij(db);
    if (!m_query.prepare(sql))
        mislukt(m_sql, m_query);
}

// Values are bound by position, the first to placeholder 0. The statement stays prepared, so one
// object can run many times with other values.
void SqlOpdracht::uitvoeren(const QVariantList &waarden)
{
    wachtTotVerbindingVrij(m_query.driver());
    for (int i = 0; i < waarden.size(); ++i)
        m_query.bindValue(i, waarden[i]);
    if (!m_query.exec())
        mislukt(m_sql, m_query);
}

int SqlOpdracht::voerUit(const QVariantList &waarden)
{
    uitvoeren(waarden);
    // Qt gives -1 when the driver cannot tell the number of rows.
    const int aantal = m_query.numRowsAffected();
    // One line per row stored would make the log grow with every file read:
    // only at the debug level.
    if (Log::enabled(LogChannel::Sql, LogLevel::Debug))
        Log::debug(LogChannel::Sql, m_sql + QStringLiteral(" : ") + QString::number(aantal));
    return aantal;
}

QVariant SqlOpdracht::eersteWaarde(const QVariantList &waarden)
{
    uitvoeren(waarden);
    // No row gives an invalid QVariant, whereas a NULL column gives a valid one that is null. The
    // value is copied before finish() releases the result.
    const QVariant waarde = m_query.next() ? m_query.value(0) : QVariant();
    m_query.finish();
    return waarde;
}

std::vector<QSqlRecord> SqlOpdracht::rijen(const QVariantList &waarden)
{
    uitvoeren(waarden);
    std::vector<QSqlRecord> rijen;
    while (m_query.next())
        rijen.push_back(m_query.record());
    m_query.finish();
    return rijen;
}

// The result stays open here, unlike in eersteWaarde and rijen. The reference is valid only while
// this object lives, and a next run replaces its rows.
QSqlQuery &SqlOpdracht::open(const QVariantList &waarden)
{
    uitvoeren(waarden);
    return m_query;
}

int voerUit(const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(sql).voerUit(waarden);
}

QVariant leesWaarde(const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(sql).eersteWaarde(waarden);
}

std::vector<QSqlRecord> leesRijen(const QString &sql, const QVariantList &waarden)
{
    return SqlOpdracht(sql).rijen(waarden);
}

QSqlQuery openQuery(const QString &sql, const QVariantList &waarden)
{
    SqlOpdracht opdracht(sql);
    // Moved out, because `opdracht` ends here and a reference into it would dangle.
    return std::move(opdracht.open(waarden));
}

QVariant tekstOfNull(const QString &waarde)
{
    return waarde.isEmpty() ? nullTekst() : QVariant(waarde);
}

// Zero means "not filled in" here and becomes NULL. Where 0 is a real value, use the std::optional
// overload: it stores 0 and gives NULL only for an empty optional.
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
