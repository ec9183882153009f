/*
 * Gives look-ups and searches one way to reach the code-list file. The object keeps only the
 * connection's name and fetches the connection anew for each use. Look-ups through vraag reconnect
 * when needed and then read one row; eersteRij and openMetParameters do not reconnect, so their
 * callers must see to the connection first.
 */
#include "masterdata/codelists/vbnverbinding.h"

#include "core/database/dm.h"
#include "platform/actions/abort.h"
#include "platform/database/firebird.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/system/logging.h"

#include <QSqlRecord>

namespace masterdata {

using platform::Log;
using platform::LogChannel;

VbnVerbinding::VbnVerbinding(const QString &connectie)
    : m_connectie(connectie)
{
}

QSqlDatabase VbnVerbinding::sqlConn() const
{
    // The false asks Qt not to open the connection, so that opening is left to zorgVoorVerbinding,
    // which can report the reason.
    return QSqlDatabase::database(m_connectie, false);
}

bool VbnVerbinding::zorgVoorVerbinding()
{
    QSqlDatabase db = sqlConn();
    if (db.isOpen())
        return true;
    if (!db.isValid() || db.databaseName().isEmpty())
        return false;
    if (const std::optional<QString> reden = platform::openConnection(db)) {
        Log::error(LogChannel::Sql, *reden);
        platform::stopMetMelding(QStringLiteral("sqlConn niet verbonden !?"));
    }
    return true;
}

QVariantList VbnVerbinding::eersteRij(const QString &sql, const QVariantList &waarden)
{
    const QSqlDatabase db = sqlConn();
    if (!db.isOpen())
        throw core::DatabaseError("Geen verbinding met de VBN-database");
    // All rows are fetched although only the first is kept, so a statement should select few.
    const std::vector<QSqlRecord> rijen = platform::SqlOpdracht(db, sql).rijen(waarden);
    QVariantList rij;
    if (!rijen.empty()) {
        for (int i = 0; i < rijen.front().count(); ++i)
            rij.append(rijen.front().value(i));
    }
    return rij;
}

// Callers can tell the two kinds of "nothing" apart: nullopt means there is no database, an empty
// list means no row matched.
std::optional<QVariantList> VbnVerbinding::vraag(const QString &sql, const QVariantList &waarden)
{
    Log::info(LogChannel::Sql, QStringLiteral("TDM_VBN : ") + sql);
    if (!zorgVoorVerbinding())
        return std::nullopt;
    return eersteRij(sql, waarden);
}

void VbnVerbinding::openMetParameters(platform::Dataset *dataset, const QString &sql, const QVariantMap &waarden)
{
    dataset->close();
    dataset->setCommandText(sql);
    // The same dataset may run with other parameters each time; a name search after a number
    // search must not keep the old "nummer".
    dataset->clearParams();
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
        dataset->setParam(it.key(), it.value());
    dataset->open();
}

} // namespace masterdata
