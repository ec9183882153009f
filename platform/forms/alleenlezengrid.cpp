/*
 * Builds a table view without a parent on a dataset model, so the caller has to give the view an
 * owner.
 */
#include "platform/forms/alleenlezengrid.h"

#include "platform/dataset/datasetmodel.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

namespace platform {

QTableView *AlleenLezenGrid(DatasetModel *model, const char *naam, const QStringList &kolommen)
{
    auto *view = new QTableView;
    view->setObjectName(QString::fromLatin1(naam));
    if (!kolommen.isEmpty())
        model->setColumns(kolommen);
    view->setModel(model);
    // The view gets its selection model from setModel, so the binding has to come after it.
    model->bindSelection(view->selectionModel());
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

} // namespace platform
