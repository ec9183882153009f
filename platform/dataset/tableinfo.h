#pragma once
// What a write-back needs to know of its table: the columns (and which of
// them the database computes) and the primary key, read from the catalogue.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace platform {

struct TableInfo {
    QString table;
    QHash<QString, bool> columns; // name -> computed
    QStringList primaryKey;
};

// Reads the description of `table`. A failing read (also halfway: a row the
// database cannot deliver) throws SqlFout with the database's reason, never a
// table that seems to have fewer columns or no key. An unknown table has no
// columns.
TableInfo readTableInfo(const QSqlDatabase &db, const QString &table);

} // namespace platform
