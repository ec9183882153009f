// Which table a dataset writes its pending changes back to, which columns
// (the update table's own, non-computed columns) and how rows are found (the
// primary key, or all original values); UpdateWriter writes them.
#include "platform/dataset/dataset.h"

#include "platform/dataset/gewijzigdelders.h"
#include "platform/dataset/rowstore.h"
#include "platform/database/sqltext.h"
#include "platform/dataset/updatewriter.h"

#include <algorithm>

namespace platform {

// A table set explicitly goes before the first one named in the query.
QString Dataset::updateTableName() const
{
    return m_updateTable.isEmpty() ? sqltext::firstTableOf(m_commandText) : m_updateTable;
}

// The reference points to m_tableInfo, so its contents change when the info of another table is
// read.
const TableInfo &Dataset::tableInfo(const QSqlDatabase &db)
{
    const QString table = updateTableName();
    if (table.isEmpty())
        fail(QStringLiteral("Geen tabel om bij te werken"));
    if (!readUpdateTable(db, table))
        fail(QStringLiteral("Tabel '%1' niet gevonden").arg(table));
    return m_tableInfo;
}

bool Dataset::readUpdateTable(const QSqlDatabase &db, const QString &table)
{
    // The table's columns are read once and reused while the name stays the same. The comparison
    // is case-sensitive, so another spelling reads them again.
    if (m_tableInfo.table == table)
        return true;
    TableInfo info = readTableInfo(db, table);
    if (info.columns.isEmpty())
        return false;
    m_tableInfo = std::move(info);
    return true;
}

// Key fields set on the dataset go before the primary key; "ID ; NR" gives ID and NR. Unlike
// tableInfo(), a missing table is no error here: the empty list tells refresh() to use record
// numbers and applyUpdates() to compare original values.
QStringList Dataset::effectiveKeyFields(const QSqlDatabase &db)
{
    if (!m_keyFields.isEmpty()) {
        QStringList keys;
        for (const QString &k : m_keyFields.split(u';', Qt::SkipEmptyParts))
            keys.append(k.trimmed());
        return keys;
    }
    const QString table = updateTableName();
    if (table.isEmpty() || !readUpdateTable(db, table))
        return {};
    return m_tableInfo.primaryKey;
}

int Dataset::applyUpdates(int maxErrors)
{
    checkActive();
    checkBrowseMode();
    m_lastApplyError.clear();
    // Returns before the database is touched, so a dataset without an update table can be asked to
    // save when nothing is pending.
    if (m_store->changes.empty())
        return 0;

    QSqlDatabase db = connection();
    const TableInfo &info = tableInfo(db);
    const std::vector<FieldDef> &columns = m_store->columns;

    // The columns this dataset may write: its data fields that are columns of
    // the update table itself and not computed there.
    std::vector<int> writable;
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const Field &f = *m_fields[std::size_t(i)];
        const FieldDef &def = columns[std::size_t(f.m_column)];
        if (!f.inUpdate())
            continue;
        // A column of another table in a join is skipped. If the origin is unknown, the name check
        // below decides alone.
        if (!def.originTable.isEmpty() && def.originTable.compare(info.table, Qt::CaseInsensitive) != 0)
            continue;
        const auto it = info.columns.constFind(def.name);
        if (it == info.columns.constEnd() || it.value())
            continue;
        writable.push_back(f.m_column);
    }
    std::vector<int> whereColumns;
    bool keyFound = true;
    for (const QString &key : effectiveKeyFields(db)) {
        const auto it = std::find_if(columns.begin(), columns.end(), [&key](const FieldDef &c) {
            return c.name.compare(key, Qt::CaseInsensitive) == 0;
        });
        // It is the whole key or none of it: with part of a key, the condition could hit more rows
        // than the one changed.
        if (it == columns.end()) {
            whereColumns.clear();
            break;
        }
        whereColumns.push_back(int(it - columns.begin()));
    }
    // Without a usable key, a row is found by the original values of its writable columns. Those
    // of kind Bytes and Variant take no part in that comparison.
    if (whereColumns.empty()) {
        keyFound = false;
        for (int c : writable) {
            const rowcodec::CellKind kind = m_store->layout.kinds[std::size_t(c)];
            if (kind != rowcodec::CellKind::Bytes && kind != rowcodec::CellKind::Variant)
                whereColumns.push_back(c);
        }
    }

    // A subset of `writable`, given to the writer and to the handling of a refused row.
    std::vector<int> programMoved;
    for (int c : writable)
        if (m_programMovedFields.contains(columns[std::size_t(c)].name, Qt::CaseInsensitive))
            programMoved.push_back(c);

    UpdateWriter writer(m_store, db, info, writable, whereColumns, programMoved);
    if (m_guardedByRowVersion)
        writer.compareOnlyWritten();
    const int errors = writer.write(maxErrors);
    // Copied before a refused row is handled, so the message is available even if that call
    // throws.
    m_lastApplyError = writer.lastError();
    // Another workstation's change is told, never written over (gewijzigdelders.h).
    if (writer.refusedRow() >= 0)
        weigerGewijzigdElders(*this, *m_store, db, writer.refusedRow(), info, whereColumns, writable, programMoved, keyFound);
    return errors;
}

} // namespace platform
