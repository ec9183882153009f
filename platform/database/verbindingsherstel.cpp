// Making a lost connection again (see verbindingsherstel.h).
#include "platform/database/verbindingsherstel.h"

#include "platform/database/firebird.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/database/verbindingsstand.h"
#include "platform/database/vergrendeling.h"
#include "platform/database/weigering.h"
#include "platform/system/logging.h"

namespace platform {

bool isVerbindingVerloren(const QSqlError &fout)
{
    // The engine says it in its own words only; these are the ones of a
    // connection that went away or could not be made.
    static const char *const teksten[] = {
        "Error writing data to the connection",
        "Error reading data from the connection",
        "Unable to complete network request",
        "Failed to establish a connection",
        "connection rejected by remote interface",
        "connection shutdown",
        "connection lost",
    };
    const QString tekst = fout.databaseText();
    for (const char *kenmerk : teksten) {
        if (tekst.contains(QLatin1String(kenmerk), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool herstelVerbinding(QSqlDatabase &db)
{
    const QString naam = db.connectionName();
    Transactions::verbindingVerloren(naam);
    // Ends the driver's hold on a transaction the engine no longer has: the
    // rollback fails, but the driver lets go of it, so that the next
    // transaction can begin on the new attachment.
    db.rollback();
    db.close();
    if (const auto reden = openConnection(db)) {
        Verbindingsstand::van(db).onbereikbaar();
        Log::error(LogChannel::Sql, QStringLiteral("Verbinding %1 niet hersteld: %2").arg(naam, *reden));
        return false;
    }
    Verbindingsstand::van(db).weerBereikbaar();
    Log::warning(LogChannel::Sql, QStringLiteral("Verbinding %1 was verbroken en is hersteld").arg(naam));
    return true;
}

bool heropenVerbroken(QSqlDatabase &db)
{
    Verbindingsstand *stand = Verbindingsstand::gevonden(db);
    if (!stand || !stand->verbroken())
        return false;
    if (const auto reden = openConnection(db)) {
        stand->onbereikbaar();
        Log::error(LogChannel::Sql, QStringLiteral("Verbinding %1 nog niet hersteld: %2").arg(db.connectionName(), *reden));
        throw VerbindingVerbroken(db, false, *reden);
    }
    stand->weerBereikbaar();
    Log::warning(LogChannel::Sql, QStringLiteral("Verbinding %1 is hersteld").arg(db.connectionName()));
    return true;
}

bool bereidVoor(QSqlQuery &query, QSqlDatabase &db, const QString &sql)
{
    // A query keeps the attachment it was made on: after a new one, a new query.
    const auto nieuweQuery = [&] {
        const bool forwardOnly = query.isForwardOnly();
        query = QSqlQuery(db);
        query.setForwardOnly(forwardOnly);
    };
    if (heropenVerbroken(db))
        nieuweQuery();
    Transactions::voorOpdracht(db.connectionName(), sql);
    if (query.prepare(sql))
        return true;
    const QSqlError fout = query.lastError();
    if (!isVerbindingVerloren(fout))
        return false;
    Log::warning(LogChannel::Sql, sql + QStringLiteral(" : ") + fout.text());
    // A statement that is not yet prepared has not run: outside a
    // transaction it can be prepared again on the new connection.
    const bool transactieVerloren = Transactions::inTransaction(db.connectionName());
    const bool hersteld = herstelVerbinding(db);
    if (transactieVerloren || !hersteld)
        throw VerbindingVerbroken(db, hersteld, fout.databaseText());
    nieuweQuery();
    return query.prepare(sql);
}

void gooiDatabasefout(QSqlDatabase &db, const QSqlError &fout, const qint64 gewachtMs, const QString &sql,
                      const QVariantList &waarden)
{
    if (isVerbindingVerloren(fout))
        throw VerbindingVerbroken(db, herstelVerbinding(db), fout.databaseText());
    if (isBezet(fout, gewachtMs))
        throw GegevensBezet(fout.databaseText());
    if (isGelijktijdigGewijzigd(fout))
        throw GelijktijdigGewijzigd(fout.databaseText());
    if (const auto weigering = weigeringInWoorden(fout, sql, waarden))
        throw DatabaseWeigering(*weigering, fout.text());
    throw SqlFout(fout.text());
}

} // namespace platform
