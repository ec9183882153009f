#pragma once
// The in-memory dataset that every window and data module is built on. It runs
// a SELECT, keeps the rows in memory (compactly encoded, see rowcodec.h) and
// offers the classic record-at-a-time vocabulary: open/close, first/next/prior/
// last with eof/bof and record numbers, fields by name, edit/insert/append/post/
// cancel/delete (moving posts first), locate and lookup, a filter text, indexes
// (sort keys, descending and case-insensitive ones), clone cursors that share
// the rows, calculated and lookup fields, before/after events, and
// applyUpdates, which writes the pending changes back with bound parameters.
//
// Events are std::function members named after what they follow or precede;
// an exception thrown from a before-event aborts the operation. Item models and
// binders follow the dataset through its Qt signals.
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/decodedrow.h"
#include "platform/dataset/field.h"
#include "platform/dataset/fieldlist.h"
#include "platform/dataset/filterexpression.h"
#include "platform/dataset/keptcalculations.h"
#include "platform/dataset/sortorder.h"
#include "platform/dataset/tableinfo.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Dialogs;
class RowStore;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
enum class FilterOption { CaseInsensitive = 0x1 };
Q_DECLARE_FLAGS(FilterOptions, FilterOption)

// A named sort order: fields, and which of them sort descending or ignore case
// (all three are "A;B" lists).
struct IndexDef {
    QString name;
    QString fields;
    QString descFields;
    QString caseInsFields;
};

// A record's identity within its dataset (and its clones).
struct Bookmark {
    int row = -1;
    bool isValid() const { return row >= 0; }
    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Dataset &)>;

    explicit Dataset(QObject *parent = nullptr);
    explicit Dataset(const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    // Where the rows come from. Parameters are written :NAME in the command
    // text and bound by name (case-insensitive), never pasted into the SQL.
    void setConnectionName(const QString &name) { m_connectionName = name; }
    QString connectionName() const { return m_connectionName; }
    void setDatabase(const QSqlDatabase &database) { m_connectionName = database.connectionName(); }
    QSqlDatabase database() const;
    void setCommandText(const QString &sql) { m_commandText = sql; }
    QString commandText() const { return m_commandText; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_params.clear(); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Opening and state.
    void open();
    void close();
    bool active() const { return m_state != DatasetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Runs the query again (for this dataset and its clones) and returns to the
    // same record by key when possible. Pending changes must be applied first.
    void refresh();
    // Reads again only the rows whose key (the single key field) has one of
    // `keyValues`: a row that changed is replaced, one that is gone or no
    // longer selected leaves, one that is new joins; every cursor keeps its
    // filter, index and record. Reads everything (refresh) when the rows
    // have no single key, when the list is long, or when a new row would
    // have to take the query's own order (no index to place it by).
    void refreshRows(const QVariantList &keyValues);
    DatasetState state() const { return m_state; }
    bool editing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }
    bool modified() const { return m_modified; }

    // Fields. Data fields come from the query in column order, followed by the
    // calculated and lookup fields in the order they were added (only while
    // closed; they and the data fields' settings survive close and open).
    int fieldCount() const { return int(m_fields.size()); }
    QList<Field *> fields() const;
    QStringList fieldNames() const;
    Field &field(int index) const;
    Field &fieldByName(const QString &name) const; // throws "Veld '<name>' niet gevonden"
    Field *findField(const QString &name) const;
    // fieldByName for a name written in the code: ds.field("NUMMER").
    Field &field(QAnyStringView name) const { return fieldByName(name.toString()); }
    // The current record's value of a named field, as fieldByName(name) gives
    // it: a name the dataset lacks throws, so a misspelt name shows itself
    // instead of reading as empty. NULL reads as "", 0, an invalid date or no.
    QString text(QAnyStringView name) const { return fieldByName(name.toString()).asString(); }
    // CHAR columns come back padded with blanks; codes and flags compare without them.
    QString trimmedText(QAnyStringView name) const { return text(name).trimmed(); }
    int integer(QAnyStringView name) const { return fieldByName(name.toString()).asInteger(); }
    double number(QAnyStringView name) const { return fieldByName(name.toString()).asFloat(); }
    QDateTime dateTime(QAnyStringView name) const { return fieldByName(name.toString()).asDateTime(); }
    bool isNull(QAnyStringView name) const { return fieldByName(name.toString()).isNull(); }
    // A J/N flag: on only for "J" (blanks around it ignored).
    bool isYes(QAnyStringView name) const { return trimmedText(name) == u"J"; }
    Field &addCalculatedField(const QString &name, int dataType, int size = 0);
    Field &addLookupField(const QString &name, int dataType, int size, const QString &keyFields,
                          Dataset *lookupDataset, const QString &lookupKeyFields,
                          const QString &lookupResultField);
    // Declares a data field before the first open, to set its properties and
    // events early; the query must deliver it.
    Field &addDataField(const QString &name);
    QList<FieldDef> fieldDefs() const;
    bool autoCalcFields() const { return m_autoCalcFields; }
    // The calculated fields also read `source` (a master's row, say): their
    // kept values are computed afresh whenever its rows change.
    void addCalculationSource(const Dataset &source);
    void setAutoCalcFields(bool on) { m_autoCalcFields = on; }

    // Navigation (record numbers are 1-based; -1 while inserting).
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const;
    void setRecNo(int recNo);
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty() && m_state != DatasetState::Insert; }
    Bookmark bookmark() const { return Bookmark{currentRowId()}; }
    void gotoBookmark(const Bookmark &bookmark);
    bool bookmarkValid(const Bookmark &bookmark) const;

    // Editing. Setting a field needs Edit or Insert state.
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void del();
    void appendRecord(const QVariantList &values);
    UpdateStatus updateStatus() const;

    // Searching in the visible rows ("A;B" field lists).
    bool locate(const QString &keyFields, const QVariantList &keyValues, LocateOptions options = {});
    bool locate(const QString &keyField, const QVariant &keyValue, LocateOptions options = {});
    // The result field's value (a QVariantList for several "A;B") of the first
    // row that matches, without moving; a null QVariant when none does.
    QVariant lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultFields) const;
    QVariant lookup(const QString &keyField, const QVariant &keyValue, const QString &resultFields) const;

    // Filtering: the filter text (see filterexpression.h) and onFilterRecord
    // both apply while filtered() is true.
    void setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    void setFilterOptions(FilterOptions options);
    FilterOptions filterOptions() const { return m_filterOptions; }
    // Evaluates the filter again (after what onFilterRecord looks at changed).
    void refilter();

    // Indexes: the sort order of the visible rows. Nulls sort first; texts
    // sort in Dutch order (QCollator), case-sensitively unless named in
    // caseInsFields; stable.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexFieldNames; }
    void addIndex(const QString &name, const QString &fields, const QString &descFields = {},
                  const QString &caseInsFields = {});
    void deleteIndex(const QString &name);
    void setIndexName(const QString &name);
    QString indexName() const { return m_indexName; }
    QList<IndexDef> indexDefs() const { return m_indexDefs; }

    // Makes this dataset a second cursor on the rows of `source`: own position,
    // filter and index, shared rows and changes. Without reset and keepSettings
    // it takes over the source's filter and index; reset clears them;
    // keepSettings keeps this dataset's own.
    void cloneCursor(Dataset &source, bool reset = false, bool keepSettings = false);

    // Pending changes and writing them back.
    int changeCount() const;
    // Writes inserts, updates and deletes in the order they were made, in one
    // transaction (unless the connection already is in one). Returns the number
    // of failed rows; with more than maxErrors (-1: no limit) everything of this
    // call is rolled back and all changes stay pending; so they do when the
    // connection is lost or another workstation holds a row, which throws
    // VerbindingVerbroken or GegevensBezet instead.
    int applyUpdates(int maxErrors = 0);
    void cancelUpdates();
    void mergeChangeLog();
    QString lastApplyError() const { return m_lastApplyError; }
    // Default: the first table after FROM in the command text.
    void setUpdateTableName(const QString &table) { m_updateTable = table; m_tableInfo.table.clear(); }
    QString updateTableName() const;
    // Default: the table's primary key from the database.
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    QString keyFields() const { return m_keyFields; }
    // Columns the program itself moves (counters, last-read dates): another
    // workstation's change of them does not refuse a save of the rest of the
    // row, and a write of nothing else compares only what it writes.
    void setProgramMovedFields(const QStringList &fields) { m_programMovedFields = fields; }
    QStringList programMovedFields() const { return m_programMovedFields; }
    // Rows that carry a version of their own, which the caller checks and
    // moves in the write's transaction before this dataset writes: an update
    // then compares only the columns it writes.
    void setGuardedByRowVersion(bool guarded) { m_guardedByRowVersion = guarded; }
    // Who asks the grower when a write-back meets a row another workstation
    // changed (read again, or keep his input on screen), and who hears what
    // stopped an edit in a grid; the data module or window that owns the
    // dataset hands its own. Without one such a write-back stops the action
    // with the message, and a grid hands the message to editFailed.
    void setAnswerer(Dialogs &answerer) { m_answerer = &answerer; }
    Dialogs *answerer() const { return m_answerer; }
    // Removes all rows locally (nothing is logged or written).
    void emptyDataSet();

    // Runs `write` at the start of every post while `owner` lives, so that bound
    // controls write what they hold; it may throw to stop the post.
    void addUpdateRecordHandler(QObject *owner, std::function<void()> write);

    // Bound controls do not follow the dataset while disabled (events still
    // run). Pair them through DisabledControls, so that a throw in between
    // cannot leave the controls frozen.
    void disableControls() { ++m_disableCount; }
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Access by view row for grids: 0-based, in filter and index order, with the
    // row being inserted at its place.
    int viewRowCount() const;
    int currentViewRow() const;
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;
    // Makes a view row current (posting an edit first, like any move).
    void gotoViewRow(int row);

    // Bytes held for the rows (arena, row tables, views): for memory checks.
    std::size_t rowMemory() const;

    // Events.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeRefresh, afterRefresh;
    Event beforeScroll, afterScroll;
    Event beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    Event beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event onCalcFields;
    std::function<void(Dataset &, bool &accept)> onFilterRecord;

signals:
    void rowsReset();            // rows replaced or reordered as a whole; opened or closed
    void rowChanged(int row);    // one view row's values changed in place
    void rowInserted(int row);   // a view row appeared at `row` (an insert begins)
    void rowRemoved(int row);    // the view row at `row` is gone (deleted, cancelled, filtered out)
    void rowMoved(int from, int to); // a view row moved (a posted row took its sorted place)
    void recordChanged();        // another record is current, or it was reloaded
    void stateChanged();         // Inactive/Browse/Edit/Insert
    void fieldChanged(platform::Field *field); // a value of the current record was set

private:
    friend class Field;

    QString message(const QString &text) const;
    [[noreturn]] void fail(const QString &text) const;
    void fire(const Event &event) { if (event) event(*this); }
    void checkActive() const;
    void checkWritable() const;
    void checkBrowseMode();
    Field &newField(const QString &name, Field::Kind kind, int dataType, int size);
    int resolveFieldIndex(const QString &name) const;
    QList<Field *> resolveFields(const QString &names) const;

    // Field access.
    QVariant fieldValue(const Field &field) const;
    void setFieldValue(Field &field, const QVariant &value);
    QVariant fieldOldValue(const Field &field) const;

    // Rows.
    std::shared_ptr<RowStore> fetch();
    void attach(const std::shared_ptr<RowStore> &store);
    // Attaches and binds fields, filter and index; detaches again when binding fails.
    void attachBound(const std::shared_ptr<RowStore> &store);
    // Ends opening on the rows just attached and viewed: on view position
    // `position` (the first row when it is not in the view), the bound
    // controls told, afterOpen and (on a row) afterScroll fired.
    void finishOpen(int position);
    void detach();
    void bindFields();
    void bindFilter();
    void bindIndex();
    void bindAll();
    void rebuildView();
    bool passesFilter(int rowId) const;
    QVariant cellValue(int rowId, int fieldIndex) const;
    QVector<QVariant> rowValues(int rowId) const;
    void withRowAsCurrent(int rowId, const std::function<void()> &action) const;
    int currentRowId() const;
    int rowIdAtViewRow(int row) const;
    int viewPositionOf(int rowId) const;
    void loadCurrent();
    void calculate();
    // Calculated and lookup values of stored rows, kept per row until the row
    // changes or a source it reads changes (see datasetrecord.cpp).
    bool cachedCalculation(int rowId, QVector<QVariant> &values) const;
    const QVariant *keptCalculatedValue(int rowId, int fieldIndex) const;
    bool calculationKept(int rowId) const;
    void keepCalculation(int rowId, const QVector<QVariant> &values) const;
    void followLookupSources() const;
    void forgetCalculations() const;
    bool hasComputedFields() const { return m_dataFieldCount < fieldCount(); }
    void startInsert(bool append);
    void moveToPosition(int position);
    int findRow(const QString &keyFields, const QVariantList &keyValues, LocateOptions options) const;
    enum class StoreChange { Modified, Deleted, Other };
    void afterStoreChange(int keepRowId);
    void afterRowChange(StoreChange change, int rowId);
    void notifyOtherCursors(StoreChange change, int rowId);
    void reapplyFilterOrIndex(bool gotoFirst);

    // Writing back.
    QSqlDatabase connection() const;
    const TableInfo &tableInfo(const QSqlDatabase &db);
    // Reads the description of `table` once; false when the database does not know it.
    bool readUpdateTable(const QSqlDatabase &db, const QString &table);
    // The fields a row is found again by: the key fields set, else the update
    // table's primary key. Empty when neither is known (no update table, or
    // one the database does not know): rows are then found by their place.
    QStringList effectiveKeyFields(const QSqlDatabase &db);

    // Every signal to bound controls goes out through here: while controls
    // are disabled it is held back, and enableControls sends one reset for
    // all that waited.
    template <typename... Parameters, typename... Values>
    void notify(void (Dataset::*signal)(Parameters...), Values... values)
    {
        if (m_disableCount > 0) {
            m_pendingNotify = true;
            return;
        }
        (this->*signal)(values...);
    }

    QString m_connectionName;
    QString m_commandText;
    QHash<QString, QVariant> m_params; // upper-case names
    int m_tag = 0;
    bool m_readOnly = false;

    std::shared_ptr<RowStore> m_store;
    FieldList m_fields;
    int m_dataFieldCount = 0;
    bool m_autoCalcFields = true;

    mutable QVector<QVariant> m_buffer;
    mutable int m_bufferRow = -1; // row id whose values are in m_buffer (-1: new record)
    std::vector<int> m_view;
    quint64 m_viewStamp = 0; // changes whenever the view is rebuilt (lookups search it)
    mutable KeptCalculations m_kept;
    mutable DecodedRow m_decodedRow; // the stored row last read cell by cell
    std::vector<QPointer<const Dataset>> m_calcExtraSources; // further datasets the calculations read
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    DatasetState m_state = DatasetState::Inactive;
    bool m_modified = false;
    mutable bool m_inCalc = false;
    int m_insertPos = 0;
    int m_rowBeforeInsert = -1;

    QString m_filterText;
    FilterExpression m_filter;
    bool m_filtered = false;
    FilterOptions m_filterOptions;

    QString m_indexFieldNames;
    QString m_indexName;
    QList<IndexDef> m_indexDefs;
    SortOrder m_sortOrder;

    int m_disableCount = 0;
    bool m_pendingNotify = false;

    QString m_updateTable;
    QString m_keyFields;
    QStringList m_programMovedFields;
    bool m_guardedByRowVersion = false;
    Dialogs *m_answerer = nullptr;
    QString m_lastApplyError;
    TableInfo m_tableInfo;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_updateRecordHandlers;
};

// Bound controls wait for one block (a bulk pass over the rows) and follow
// the dataset again when it is left, also by an exception.
class DisabledControls {
public:
    explicit DisabledControls(Dataset &dataset) : m_dataset(dataset) { m_dataset.disableControls(); }
    ~DisabledControls() { m_dataset.enableControls(); }
    DisabledControls(const DisabledControls &) = delete;
    DisabledControls &operator=(const DisabledControls &) = delete;

private:
    Dataset &m_dataset;
};

// Holds back the dataset's afterPost for a block, also when it is left by an
// exception: the block posts rows and writes them back itself, so that it can
// stop on a refused row inside its own transaction instead of the handler
// telling it and going on.
class AfterPostUitgesteld {
public:
    explicit AfterPostUitgesteld(Dataset &dataset)
        : m_dataset(dataset)
        , m_afterPost(std::exchange(dataset.afterPost, nullptr))
    {
    }
    ~AfterPostUitgesteld() { m_dataset.afterPost = std::move(m_afterPost); }
    AfterPostUitgesteld(const AfterPostUitgesteld &) = delete;
    AfterPostUitgesteld &operator=(const AfterPostUitgesteld &) = delete;

private:
    Dataset &m_dataset;
    Dataset::Event m_afterPost;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::LocateOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(platform::FilterOptions)
