// A panel of the SQL console (see sqlconsole.h).
#include "core/maintenance/sqlconsole.h"

#include "core/database/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/system/logging.h"

#include <QSqlDatabase>

namespace core {

// Holds one dataset per panel, tied by name to the data module's connection, and reopens it for
// each statement.
SqlPaneel::SqlPaneel(TDM &dm, int nummer)
    : m_nummer(nummer)
    , m_rijen(std::make_unique<platform::Dataset>(QStringLiteral("cdsSQL%1").arg(nummer)))
{
    m_rijen->setConnectionName(dm.sqlConn().connectionName());
}

SqlPaneel::~SqlPaneel() = default;

platform::DatasetModel *SqlPaneel::Model(QObject *ouder) const
{
    // The model gets a bare pointer while the panel keeps ownership, so the panel must outlive it.
    return new platform::DatasetModel(m_rijen.get(), ouder);
}

void SqlPaneel::Openen(const QString &sql)
{
    platform::Log::info(platform::LogChannel::Sql, QStringLiteral("cdsSQL%1 : ").arg(m_nummer) + sql);
    // Closed first, so a failing statement cannot leave the previous rows on show.
    m_rijen->close();
    m_rijen->setCommandText(sql);
    m_rijen->open();
}

QStringList SqlTabellen(TDM &dm)
{
    return dm.sqlConn().tables(QSql::Tables);
}

} // namespace core
