// Table descriptions from the database's catalogue (see tableinfo.h).
#include "platform/dataset/tableinfo.h"

#include "platform/database/sqlopdracht.h"

#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

namespace platform {

TableInfo readTableInfo(const QSqlDatabase &db, const QString &table)
{
    TableInfo info;
    info.table = table;
    // On Firebird the name is compared with the catalogue as it stands, so `table` must have the
    // same case as stored there; a name that matches nothing gives empty columns and an empty key.
    if (db.driverName() == QLatin1String("QIBASE")) {
        SqlOpdracht kolommen(db, QStringLiteral(
            "select trim(rf.rdb$field_name), iif(f.rdb$computed_blr is null, 0, 1) "
            "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
            "where rf.rdb$relation_name = ?"));
        // The flag kept with each column name is true for a computed column.
        for (SqlRijen &rij = kolommen.open({table}); rij.next();)
            info.columns.insert(rij.value(0).toString(), rij.value(1).toInt() != 0);
        SqlOpdracht sleutel(db, QStringLiteral(
            "select trim(s.rdb$field_name) from rdb$relation_constraints c "
            "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
            "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
            "order by s.rdb$field_position"));
        // The rows arrive by field position, so a key of several columns is appended in the order
        // of its index.
        for (SqlRijen &rij = sleutel.open({table}); rij.next();)
            info.primaryKey.append(rij.value(0).toString());
    } else {
        const QSqlRecord record = db.record(table);
        // For other drivers the flag comes from isAutoValue, as the driver reports it in the
        // record.
        for (int i = 0; i < record.count(); ++i)
            info.columns.insert(record.fieldName(i), record.field(i).isAutoValue());
        const QSqlIndex key = db.primaryIndex(table);
        for (int i = 0; i < key.count(); ++i)
            info.primaryKey.append(key.fieldName(i));
    }
    return info;
}

} // namespace platform
