/*
 * Binds the warehouse query to the shared connection by name and sets its text; the constructor
 * itself opens nothing.
 */
#include "core/database/dmqx2floriday.h"

#include "core/database/dm.h"

namespace core {

TDM_QX2Floriday::TDM_QX2Floriday(TDM &dm)
    : qryWarehouses(QStringLiteral("qryWarehouses"))
{
    qryWarehouses.setConnectionName(dm.sqlConn().connectionName());
    qryWarehouses.setCommandText(QStringLiteral("select * from FLORIDAY_WAREHOUSES"));
}

} // namespace core
