#pragma once
// The item model that puts a dataset in a grid: one column per visible field
// (or per field named with setColumns), one row per visible record in filter
// and index order, display text and edit values from the fields, edits written
// through the dataset (edit and set; the row posts when it is left). It
// follows the dataset's changes row by row, stays quiet while the dataset's
// controls are disabled, and can keep a view's current row and the dataset's
// current record together. The dataset stays the model's: a window moves,
// sorts and changes rows through the model's calls and follows its signals.
#include "platform/dataset/dataset.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace platform {

class ActieGestopt;

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    // The fields to show, in order; empty: every visible field.
    void setColumns(const QStringList &fieldNames);
    QStringList columns() const { return m_columnNames; }
    Field *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;
    // Takes changed field settings (visible, label) into account.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sets the field and leaves the record in edit: it is posted when the
    // current row moves on, or by submit().
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A view calls this when Enter closes an editor: posts the record when the
    // last edit was in the last column.
    bool submit() override;

    // A view's current row follows the dataset's record and the other way round.
    void bindSelection(QItemSelectionModel *selection);

    // A navigator's moves of the current record; a closed dataset stays as it is.
    void first();
    void prior();
    void next();
    void last();
    void moveBy(int rows);
    // A navigator's edits of the current record: a new one, the current one
    // deleted, an edit in progress posted or dropped. A closed dataset has no
    // rows and stays as it is.
    bool isEmpty() const;
    void appendRecord();
    void deleteRecord();
    void postRecord();
    void cancelRecord();

    // A title click: `sort` orders the dataset on the field of `column` (which
    // order a click makes is the list logic's, above this layer). A column
    // without a field sorts nothing.
    using ColumnSort = std::function<void(Dataset &, const QString &fieldName)>;
    void sortByColumn(int column, const ColumnSort &sort);

    // The list logic's change of the given view rows (delete, show, hide),
    // run on the dataset; nothing runs once the dataset is gone.
    using RowChange = std::function<void(Dataset &, const QList<int> &rows)>;
    void changeRows(const QList<int> &rows, const RowChange &change);

signals:
    // An edit or move through the grid was refused (the dataset's message).
    void editFailed(const QString &message);
    // Values changed: a field of the current record was set, a row's values
    // changed in place, or a row left the view. Moving to another record
    // changes none.
    void valuesChanged();

protected:
    // Subclasses read the values of the rows they show.
    Dataset *dataset() const { return m_dataset; }

private:
    // A binder made over a model binds its controls to the model's current record.
    friend class DataBinder;

    void resetFromDataset();
    void resolveColumns();
    void emitRowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowMoved(int from, int to);
    void syncSelection();
    void selectionMoved(const QModelIndex &current);
    void whenOpen(const std::function<void(Dataset &)> &step);
    // What stopped an edit or move in the grid (a rule of the dataset's
    // events, a write-back refused inside a transaction): told through the
    // dataset's answerer, or handed to editFailed when it has none.
    void meldGestopt(const ActieGestopt &gestopt);

    QPointer<Dataset> m_dataset;
    QStringList m_columnNames;
    std::vector<int> m_columns; // field indexes
    int m_rows = 0;
    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
    int m_lastEditedColumn = -1;
};

} // namespace platform
