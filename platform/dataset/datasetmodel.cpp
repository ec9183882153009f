// Item model over a dataset for the grids (see datasetmodel.h).
#include "platform/dataset/datasetmodel.h"

#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/datasetvalues.h"

namespace platform {

// Presents a dataset's view as table rows and columns and writes grid edits back through the
// dataset. The dataset's signals drive the model: row signals become Qt insert, remove and move
// notices, with a full reset when the counts disagree. m_rows is the model's own count, changed
// between Qt's begin and end calls. In the other direction setData() starts an edit, and submit()
// or a move to another row posts it. selectionMoved() and syncSelection() tie the grid's current
// row to the current record, with m_syncing stopping one from setting off the other.
DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::resetFromDataset);
    connect(dataset, &Dataset::rowChanged, this, &DatasetModel::emitRowChanged);
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::rowInserted);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::rowRemoved);
    connect(dataset, &Dataset::rowMoved, this, &DatasetModel::rowMoved);
    // An edit that ended (posted or cancelled) no longer waits for Enter.
    connect(dataset, &Dataset::stateChanged, this, [this] {
        if (!m_dataset->editing())
            m_lastEditedColumn = -1;
    });
    connect(dataset, &Dataset::recordChanged, this, [this] {
        emitRowChanged(m_dataset->currentViewRow());
        syncSelection();
    });
    connect(dataset, &Dataset::fieldChanged, this, [this] { emitRowChanged(m_dataset->currentViewRow()); });
    // After the grid has taken the change, so that what follows the values sees it shown.
    connect(dataset, &Dataset::fieldChanged, this, &DatasetModel::valuesChanged);
    connect(dataset, &Dataset::rowChanged, this, &DatasetModel::valuesChanged);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::valuesChanged);
    // QObject emits destroyed from its own destructor, when the Dataset part is already gone, so
    // this touches the model's members and not the dataset.
    connect(dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_columns.clear();
        m_rows = 0;
        endResetModel();
    });
    resolveColumns();
    // No reset is needed here: no view can be attached while the constructor runs.
    m_rows = dataset->viewRowCount();
}

void DatasetModel::setColumns(const QStringList &fieldNames)
{
    m_columnNames = fieldNames;
    refresh();
}

void DatasetModel::refresh()
{
    resetFromDataset();
}

void DatasetModel::resolveColumns()
{
    m_columns.clear();
    if (!m_dataset)
        return;
    // Without names the visible fields are shown. Named fields are shown even when not visible,
    // and unknown names are skipped, so three names with one unknown give two columns.
    if (m_columnNames.isEmpty()) {
        for (const Field *f : m_dataset->fields()) {
            if (f->visible())
                m_columns.push_back(f->index());
        }
    } else {
        for (const QString &name : std::as_const(m_columnNames)) {
            if (const Field *f = m_dataset->findField(name))
                m_columns.push_back(f->index());
        }
    }
}

void DatasetModel::resetFromDataset()
{
    beginResetModel();
    resolveColumns();
    m_rows = m_dataset ? m_dataset->viewRowCount() : 0;
    endResetModel();
    // Has to follow endResetModel(), because a reset clears the current index of the selection
    // model.
    syncSelection();
}

// The row signals keep selection, scroll position and open editors; should
// the counts ever disagree, a reset puts the grid right.
void DatasetModel::rowInserted(int row)
{
    // The dataset counts the new row before it signals, so its count must be one ahead. With
    // m_rows 4, row 4 and a count of 5 are an append.
    if (row < 0 || row > m_rows || m_dataset->viewRowCount() != m_rows + 1)
        return resetFromDataset();
    // A column edited in an earlier record must not make submit() post the new one.
    m_lastEditedColumn = -1;
    beginInsertRows({}, row, row);
    ++m_rows;
    endInsertRows();
    syncSelection();
}

void DatasetModel::rowRemoved(int row)
{
    // Here the dataset must be one row behind the model: with m_rows 5 its count has to be 4.
    if (row < 0 || row >= m_rows || m_dataset->viewRowCount() != m_rows - 1)
        return resetFromDataset();
    beginRemoveRows({}, row, row);
    --m_rows;
    endRemoveRows();
    syncSelection();
}

// A move from 1 to 3 is passed to Qt as destination 4, a move from 3 to 1 as 1. If both rows are
// equal, beginMoveRows() returns false and endMoveRows() must not be called.
void DatasetModel::rowMoved(int from, int to)
{
    if (from < 0 || from >= m_rows || to < 0 || to >= m_rows || m_dataset->viewRowCount() != m_rows)
        return resetFromDataset();
    // Qt counts the destination before the move: below the row it is one further.
    if (beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        endMoveRows();
    syncSelection();
}

void DatasetModel::emitRowChanged(int row)
{
    // currentViewRow() may lie outside the model's rows, and without columns there is no last
    // index to report; both cases emit nothing.
    if (row >= 0 && row < m_rows && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

Field *DatasetModel::fieldAt(int column) const
{
    // m_columns holds field indexes from the last reset. The field list may have become shorter
    // since, so the index is checked before use. Callers get null for a stale column, an unknown
    // column or a dataset that is gone.
    if (!m_dataset || column < 0 || column >= int(m_columns.size()) || m_columns[std::size_t(column)] >= m_dataset->fieldCount())
        return nullptr;
    return &m_dataset->field(m_columns[std::size_t(column)]);
}

int DatasetModel::columnOf(const QString &fieldName) const
{
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (const Field *f = fieldAt(c); f && f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    const Field *f = fieldAt(index.column());
    // Rows beyond the dataset's count can be asked for while controls are disabled.
    if (!f || !index.isValid() || index.row() >= m_dataset->viewRowCount())
        return QVariant();
    // Qt calls data() while painting, and exceptions must not pass through its event handling; a
    // value that cannot be read becomes an empty cell.
    try {
        switch (role) {
        case Qt::DisplayRole:
            return m_dataset->displayTextAt(index.row(), f->index());
        case Qt::EditRole:
            return m_dataset->valueAt(index.row(), f->index());
        case Qt::TextAlignmentRole:
            // Bool is kept on the left, whatever isNumericType() says of it.
            if (values::isNumericType(f->dataType()) && f->dataType() != QMetaType::Bool)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    } catch (const std::exception &) {
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const Field *f = fieldAt(section))
            return f->displayLabel();
        // A column without a field gets an empty title instead of the section number that the base
        // class would give.
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const Field *f = fieldAt(index.column());
    // Calculated fields and read-only fields or datasets stay uneditable. fieldAt() gives null
    // once the dataset is gone, so m_dataset is not reached then.
    if (f && f->kind() == Field::Kind::Data && !f->readOnly() && !m_dataset->readOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

void DatasetModel::meldGestopt(const ActieGestopt &gestopt)
{
    if (Dialogs *answerer = m_dataset ? m_dataset->answerer() : nullptr)
        toon(gestopt, *answerer);
    else
        emit editFailed(gestopt.melding());
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *f = fieldAt(index.column());
    if (role != Qt::EditRole || !f || !index.isValid() || !m_dataset->active())
        return false;
    // Records whether this call began the edit. On failure only such an edit is cancelled; one
    // already in progress keeps the cells typed before.
    bool started = false;
    try {
        // The move comes first, because edit() and setValue() work on the current record. It can
        // itself be refused, for instance when the record being left cannot be posted.
        m_dataset->gotoViewRow(index.row());
        if (!m_dataset->editing()) {
            m_dataset->edit();
            started = true;
        }
        // The row is posted when the grid leaves it (or on Enter in its last
        // column, see submit), as a whole: a table with several required
        // columns can be typed in cell after cell.
        f->setValue(value);
        // Set after setValue() has succeeded, so a refused value does not count as the last edit
        // for submit().
        m_lastEditedColumn = index.column();
        return true;
    } catch (const SilentAbort &) {
        // A silent abort undoes the edit like the other failures but shows no message.
        if (started && m_dataset->editing())
            m_dataset->cancel();
        return false;
    } catch (const ActieGestopt &gestopt) {
        if (started && m_dataset->editing())
            m_dataset->cancel();
        meldGestopt(gestopt);
        return false;
    } catch (const std::exception &e) {
        if (started && m_dataset->editing())
            m_dataset->cancel();
        // DatasetError carries its message as a QString; the what() text of other exceptions is
        // read as UTF-8.
        const auto *datasetError = dynamic_cast<const DatasetError *>(&e);
        emit editFailed(datasetError ? datasetError->message() : QString::fromUtf8(e.what()));
        return false;
    }
}

bool DatasetModel::submit()
{
    // With 4 columns an edit in column 3 posts, while one in column 1 returns true and leaves the
    // record in edit. stateChanged sets the column to -1 when an edit ends, so a later Enter does
    // not post on an old value.
    if (!m_dataset || !m_dataset->editing() || m_lastEditedColumn != int(m_columns.size()) - 1)
        return true;
    try {
        m_dataset->post();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (const ActieGestopt &gestopt) {
        meldGestopt(gestopt);
        return false;
    } catch (const std::exception &e) {
        const auto *datasetError = dynamic_cast<const DatasetError *>(&e);
        emit editFailed(datasetError ? datasetError->message() : QString::fromUtf8(e.what()));
        return false;
    }
}

// Gate for the navigator calls: a step is skipped when the dataset is closed or gone. Unlike in
// setData(), exceptions are not caught here, so a refused move or post reaches the caller.
void DatasetModel::whenOpen(const std::function<void(Dataset &)> &step)
{
    if (m_dataset && m_dataset->active())
        step(*m_dataset);
}

void DatasetModel::first()
{
    whenOpen([](Dataset &d) { d.first(); });
}

void DatasetModel::prior()
{
    whenOpen([](Dataset &d) { d.prior(); });
}

void DatasetModel::next()
{
    whenOpen([](Dataset &d) { d.next(); });
}

void DatasetModel::last()
{
    whenOpen([](Dataset &d) { d.last(); });
}

void DatasetModel::moveBy(int rows)
{
    whenOpen([rows](Dataset &d) { d.moveBy(rows); });
}

bool DatasetModel::isEmpty() const
{
    return !m_dataset || !m_dataset->active() || m_dataset->isEmpty();
}

void DatasetModel::appendRecord()
{
    whenOpen([](Dataset &d) { d.append(); });
}

void DatasetModel::deleteRecord()
{
    // On a record still being inserted del() cancels the insert; on an open but empty dataset it
    // throws.
    whenOpen([](Dataset &d) { d.del(); });
}

void DatasetModel::postRecord()
{
    whenOpen([](Dataset &d) {
        if (d.editing())
            d.post();
    });
}

void DatasetModel::cancelRecord()
{
    whenOpen([](Dataset &d) {
        if (d.editing())
            d.cancel();
    });
}

void DatasetModel::sortByColumn(int column, const ColumnSort &sort)
{
    // A null field also covers a dataset that is gone, so the dereference below needs no test of
    // its own.
    if (const Field *f = fieldAt(column))
        sort(*m_dataset, f->fieldName());
}

void DatasetModel::changeRows(const QList<int> &rows, const RowChange &change)
{
    // Unlike whenOpen(), this also runs on a closed dataset, as long as it exists.
    if (m_dataset)
        change(*m_dataset, rows);
}

void DatasetModel::bindSelection(QItemSelectionModel *selection)
{
    // The former selection model is disconnected, otherwise its moves would go on steering the
    // dataset.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { selectionMoved(current); });
    syncSelection();
}

void DatasetModel::selectionMoved(const QModelIndex &current)
{
    // Ignores the row changes that syncSelection() itself causes through setCurrentIndex().
    if (m_syncing || !current.isValid() || !m_dataset || !m_dataset->active())
        return;
    // gotoViewRow() makes the dataset emit recordChanged, which calls syncSelection(); the flag
    // keeps that from acting halfway through the move.
    m_syncing = true;
    try {
        m_dataset->gotoViewRow(current.row());
    } catch (const SilentAbort &) {
        // Stopped on the grower's own word: nothing to show.
    } catch (const ActieGestopt &gestopt) {
        meldGestopt(gestopt);
    } catch (const std::exception &e) {
        const auto *datasetError = dynamic_cast<const DatasetError *>(&e);
        emit editFailed(datasetError ? datasetError->message() : QString::fromUtf8(e.what()));
    }
    m_syncing = false;
    // Puts the grid back on the dataset's real record. If the user clicks row 5 and the post of
    // row 2 is refused, the dataset is still on 2 and the selection returns there. It must follow
    // the clearing of m_syncing, or it would do nothing.
    syncSelection();
}

void DatasetModel::syncSelection()
{
    // While controls are disabled the dataset's position may run ahead of what the grid shows, so
    // the selection waits.
    if (!m_selection || m_syncing || !m_dataset || m_dataset->controlsDisabled())
        return;
    const int row = m_dataset->currentViewRow();
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    const QModelIndex current = m_selection->currentIndex();
    // The row already matches, so the user's column and selection are left alone.
    if (current.isValid() && current.row() == row)
        return;
    m_syncing = true;
    // Keeps the user's column where possible: column 5 with 3 columns left becomes 2, and without
    // a current index it is 0.
    m_selection->setCurrentIndex(index(row, current.isValid() ? std::min(current.column(), int(m_columns.size()) - 1) : 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

} // namespace platform
