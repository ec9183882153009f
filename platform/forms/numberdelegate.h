#pragma once
// The cell editor of every dataset grid: numbers are typed in Dutch form, with
// a decimal comma, no thousands separators and at most the column's decimals
// (NUMERIC columns) instead of Qt's spin boxes with their point and fixed two
// decimals. An emptied cell makes the field null. Other types keep Qt's editors.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace platform {

class Field;

class NumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit NumberDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The text a number field's editor starts with: "1234,50", "-0,125", "".
    static QString entryText(const Field &field, const QVariant &value);
    // Gives `view` this delegate unless it already has one of its own.
    static void install(QAbstractItemView *view);

protected:
    // The number field behind a cell; null for a cell that is no number
    // (Qt's editor then). A grid over a proxy of a dataset model maps here.
    virtual const Field *numberField(const QModelIndex &index) const;
};

} // namespace platform
