#pragma once
// Running a dataset's query and reading its rows: the parameters bound by
// name, the columns as the database describes them (exact scales, text
// lengths in characters, coded columns read in their plain form), the rows
// encoded into a new row store. On Firebird the rows after the first come
// straight from the engine (FirebirdRijen), except an array's, and a blob's
// inside an explicit transaction.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform {

class RowStore;

// `params`: the values of the :NAME parameters by upper-case name. Null, with
// `failure` the reason and the statement, when the query cannot run or a row
// cannot be read.
std::shared_ptr<RowStore> fetchRows(const QSqlDatabase &db, const QString &commandText,
                                    const QHash<QString, QVariant> &params, QString &failure);

} // namespace platform
