#include "deliverynotes/forms/lots/partijgrid.h"

#include "deliverynotes/lots/partijgridmodel.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/forms/numberdelegate.h"

#include <QKeyEvent>

namespace deliverynotes {

namespace {

// The dataset grid's number editor through the lot model: a cell edits as
// the lot field behind it, except the product code, which is typed as text
// though the lot stores the product's number.
class PartijGetalEditor : public platform::NumberDelegate {
public:
    using NumberDelegate::NumberDelegate;

protected:
    const platform::Field *numberField(const QModelIndex &index) const override
    {
        const auto *model = qobject_cast<const PartijGridModel *>(index.model());
        if (!model || model->soortVan(index.column()) == KolomSoort::Productcode)
            return nullptr;
        return NumberDelegate::numberField(model->mapToSource(index));
    }
};

} // namespace

PartijGrid::PartijGrid(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new PartijGetalEditor(this));
}

void PartijGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex volgende = moveCursor(MoveNext, event->modifiers());
        if (volgende.isValid())
            setCurrentIndex(volgende);
        event->accept();
        return;
    }
    const bool opLaatste = !currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1;
    if (state() != EditingState && (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && opLaatste))) {
        emit nieuwePartij();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PartijGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell commits it and goes on to the next cell, without
    // opening it: typing there opens it.
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex volgende = moveCursor(MoveNext, Qt::NoModifier);
        if (volgende.isValid())
            setCurrentIndex(volgende);
    }
}

} // namespace deliverynotes
