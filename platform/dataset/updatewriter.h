#pragma once
// Writing a dataset's pending changes back to its table: inserts, updates and
// deletes in the order they were made, always with bound parameters, in one
// transaction unless the connection already is in one. Inside a caller's
// transaction the rows count as stored only once it commits.
//
// An update or delete is written only over the row as it was read: its
// statement finds the row by key and by the read values of every column the
// dataset holds of it, two nulls counting as equal, so that two workstations
// that each changed another field of one record never end with a record
// neither typed. Columns the program itself moves (counters, stamps) are left
// out of that comparison, except by a write that changes only such columns:
// that one compares what it writes. When another workstation changed or
// deleted the row since, no row is found and the change is refused, never
// merged. A coded column (see
// kolomcodering.h) is stored differently with every write: its stored value
// is read and decoded in the write's transaction and compared instead.
#include "platform/dataset/tableinfo.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace platform {

class Kolomcodering;
class RowStore;
struct RowChange;

class UpdateWriter {
public:
    // `writable`: the store's columns that are written; `whereColumns`: the
    // columns that find a stored row (its key, or else all its plain values);
    // `programMoved`: the writable columns the program itself moves.
    UpdateWriter(std::shared_ptr<RowStore> store, const QSqlDatabase &db, const TableInfo &info,
                 std::vector<int> writable, std::vector<int> whereColumns, std::vector<int> programMoved);

    // An update compares only the columns it writes: the rows carry a version
    // the caller checks (Dataset::setGuardedByRowVersion).
    void compareOnlyWritten() { m_onlyWritten = true; }

    // Writes the store's pending changes; returns the number of failed rows.
    // With more than maxErrors (-1: no limit) everything of this call is
    // rolled back and all changes stay pending. A lost connection or a row
    // another workstation holds stops the whole call the same way, with
    // VerbindingVerbroken or GegevensBezet (sqlopdracht.h).
    int write(int maxErrors);
    // The reason of the last failure.
    QString lastError() const { return m_lastError; }
    // The first row refused because the database no longer holds it as it
    // was read; -1 when none was.
    int refusedRow() const { return m_refusedRow; }

private:
    // One change as a statement. No statement and no failure: nothing to
    // write (an update that changed no written column).
    struct Statement {
        QString sql;
        QVariantList binds;
        QString failure;
    };
    Statement statementFor(const RowChange &change, int id) const;
    QString markOf(int column) const;
    QVariant cellOf(const char *row, int column) const;
    QVariant waardeOf(const char *row, int column) const;
    QString whereOf(const char *row, QVariantList &binds) const;
    bool comparable(int column) const;
    QString unchangedOf(const char *row, const std::vector<int> &columns, QVariantList &binds) const;
    std::vector<int> checkedColumns(const std::vector<int> &changed) const;
    const char *storedRow(int id) const;
    bool codedChangedElsewhere(const RowChange &change, int id, QString &failure) const;
    // Inside the caller's transaction: the rows written count as stored once
    // it commits; after a rollback they stay pending and are written again.
    void storedOnCommit(const std::vector<int> &done);

    std::shared_ptr<RowStore> m_store;
    QSqlDatabase m_db;
    const TableInfo &m_info;
    std::vector<int> m_writable;
    std::vector<int> m_whereColumns;
    std::vector<int> m_programMoved;
    bool m_onlyWritten = false;
    std::vector<const Kolomcodering *> m_coderingen;
    QString m_table;
    QString m_lastError;
    int m_refusedRow = -1;
};

} // namespace platform
