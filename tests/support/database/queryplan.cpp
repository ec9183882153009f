/*
 * Asks the Firebird client library for a statement's plan over the attachment a Qt connection
 * already holds. QueryPlan() prepares the text in a transaction of its own, reads the plan from
 * the prepared statement and releases both before it looks at the outcome; controleer() turns a
 * failed status vector into an exception.
 */
#include "tests/support/database/queryplan.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

std::string reden(const ISC_STATUS *status)
{
    std::string tekst;
    char regel[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(regel, sizeof regel, &p) > 0)
        tekst += (tekst.empty() ? "" : "; ") + std::string(regel);
    return tekst;
}

void controleer(const ISC_STATUS *status, const QString &sql)
{
    // A vector that starts with 1 and a non-zero code holds an error; {1, 0} means success.
    if (status[0] == 1 && status[1] != 0)
        throw std::runtime_error(reden(status) + " in: " + sql.toStdString());
}

} // namespace

QString QueryPlan(const QSqlDatabase &db, const QString &sql)
{
    const QVariant handle = db.driver()->handle();
    if (db.driverName() != QLatin1String("QIBASE") || handle.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw std::runtime_error("QueryPlan: not a Firebird connection");
    isc_db_handle database = *static_cast<const isc_db_handle *>(handle.constData());

    ISC_STATUS_ARRAY status{};
    isc_tr_handle transactie = 0;
    isc_start_transaction(status, &transactie, 1, &database, 0, nullptr);
    controleer(status, sql);
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &database, &statement);
    controleer(status, sql);

    const QByteArray tekst = sql.toUtf8();
    // The info call takes the buffer's length as a short.
    char plan[32000];
    const char vraag[] = {isc_info_sql_get_plan};
    // Kept apart from `status`, which the two cleanup calls below overwrite: the reason of a
    // failed prepare must survive them.
    ISC_STATUS_ARRAY fout{};
    if (isc_dsql_prepare(fout, &transactie, &statement, 0, tekst.constData(), SQL_DIALECT_V6, nullptr) == 0)
        isc_dsql_sql_info(fout, &statement, sizeof vraag, vraag, sizeof plan, plan);
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    isc_rollback_transaction(status, &transactie);
    controleer(fout, sql);

    if (plan[0] != isc_info_sql_get_plan)
        throw std::runtime_error("QueryPlan: the engine gave no plan for: " + sql.toStdString());
    // After the item byte come two length bytes, lowest first, then the text: 30 and 1 give 30 +
    // 256 = 286 bytes from plan + 3.
    const int lengte = isc_vax_integer(plan + 1, 2);
    return QString::fromUtf8(plan + 3, lengte).simplified();
}

} // namespace testsupport
