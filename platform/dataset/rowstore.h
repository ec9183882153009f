#pragma once
// The rows of an open dataset, shared by the dataset and its clone cursors:
// the encoded rows in an arena, their natural order, and the change log of
// pending inserts, updates and deletes with the original row of each changed
// row. Cursors keep their own position, filter and index on top of it.
#include "platform/dataset/field.h"
#include "platform/dataset/rowcodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Dataset;

// Bump allocator for row bytes: chunks that grow from small to 1 MiB, so that
// tiny datasets stay tiny and large ones cost one allocation per many rows.
class RowArena {
public:
    char *allocate(std::size_t size);
    void clear();
    std::size_t capacity() const { return m_capacity; }

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char *m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextChunk = 4096;
    std::size_t m_capacity = 0;
};

struct RowChange {
    enum Kind : quint8 { Inserted, Modified, Deleted };
    Kind kind = Modified;
    QByteArray original; // the row as last stored in the database (not for inserts)
    quint64 sequence = 0; // order of the last change, for writing back
};

class RowStore {
public:
    enum RowFlag : quint8 { Live = 0, PendingDelete = 1, Dead = 2 };

    std::vector<FieldDef> columns;
    std::vector<int> metaTypes;
    rowcodec::Layout layout;

    // Row ids index `rows` and `flags`; an id stays the same for the life of the row.
    std::vector<const char *> rows;
    std::vector<quint8> flags;
    // A stamp per row that changes whenever the row's values change (not when
    // compaction only moves its bytes), and the newest stamp of any change to
    // the rows. Stamps are unique across all stores, so a refreshed or emptied
    // store never repeats one: cursors keep their calculated fields by them.
    std::vector<quint64> stamps;
    quint64 lastStamp = 0;
    std::vector<int> order; // natural order of live and pending-delete rows
    std::unordered_map<int, RowChange> changes;
    // Changes written inside a caller's transaction that is still open (its
    // currentId): row id -> the change's sequence and the row as written.
    // They stay in `changes` until that transaction commits, but are not
    // written a second time, and a later change of the row inside the same
    // transaction is compared with what this one wrote.
    struct WrittenRow {
        quint64 sequence = 0;
        QByteArray row; // empty for a deleted row
    };
    quint64 writtenTransaction = 0;
    std::unordered_map<int, WrittenRow> writtenInTransaction;
    std::vector<Dataset *> cursors;

    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    // A large store hands the memory of its rows back to the system as it goes.
    ~RowStore();

    void setColumns(std::vector<FieldDef> cols);
    int columnCount() const { return int(columns.size()); }
    bool isLive(int id) const { return id >= 0 && id < int(flags.size()) && flags[std::size_t(id)] == Live; }
    const char *row(int id) const { return rows[std::size_t(id)]; }
    std::size_t rowBytes(int id) const { return rowcodec::rowSize(layout, rows[std::size_t(id)]); }
    const char *cell(int id, int column) const { return rowcodec::cellPointer(layout, rows[std::size_t(id)], column); }
    QByteArray rowCopy(int id) const { return QByteArray(row(id), qsizetype(rowBytes(id))); }

    static quint64 nextStamp();

    // Fetch path: appends a row at the end of the natural order, no change logged.
    int appendFetched(const char *data, std::size_t size);
    // A new row posted by a cursor, placed before `beforeId` (-1: at the end).
    int insertRow(const char *data, std::size_t size, int beforeId);
    // Replaces the bytes of a row; logs the original on the first change.
    void updateRow(int id, const char *data, std::size_t size);
    void deleteRow(int id);
    // A row read again from the database: its new bytes, or its removal,
    // with no change logged (the database already holds it).
    void replaceStoredRow(int id, const char *data, std::size_t size);
    void removeStoredRow(int id);
    // Drops the pending changes of the given rows (written to the database).
    void mergeChanges(const std::vector<int> &ids);
    // Drops every pending change and restores the stored rows.
    void cancelChanges();
    // Takes over the columns and rows of `fresh` (a refresh); cursors stay.
    // Rows that were large are handed back to the system (as at destruction).
    void replaceData(RowStore &&fresh);
    // Removes all rows and changes (columns stay).
    void clearRows();
    // The original row of a changed row, or the current one.
    const char *originalRow(int id) const;
    std::size_t memoryUsed() const;

private:
    void releaseRows();
    const char *copyIn(const char *data, std::size_t size);
    void stampRow(int id);
    void purgeDead();
    RowArena m_arena;
    std::size_t m_liveBytes = 0;
    std::size_t m_wastedBytes = 0;
    quint64 m_sequence = 0;
    void compactIfWorthIt();
};

} // namespace platform
