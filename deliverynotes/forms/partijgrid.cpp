#include "deliverynotes/forms/partijgrid.h"

#include <QKeyEvent>

namespace deliverynotes {

void PartijGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex volgende = moveCursor(MoveNext, event->modifiers());
        if (volgende.isValid())
            setCurrentIndex(volgende);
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
