#pragma once
// Grids over a dataset of the central data module under the list's own column
// titles (platform/dataset/kolomtitelmodel.h), and an editable grid as the
// information codes, the auction calendar and the third inspection codes
// show theirs.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/kolomtitelmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QDialog;
class QTableView;
class QWidget;

namespace platform {
class DatasetModel;
class Dialogs;
}

namespace masterdata {

using platform::GridKolommen;
// Field and title of each of a list's columns.
GridKolommen GridKolommenVan(const QList<MasterKolom> &kolommen);

using platform::KolomTitelModel;

// An editable grid (every cell edit is written through the dataset; a refused
// edit is told through `dialogs`).
QTableView *MaakBewerkbareGrid(platform::Dataset *ds, const GridKolommen &kolommen, QWidget *ouder, platform::Dialogs &dialogs);

// The model of such a grid.
platform::DatasetModel &BewerkbareGridModel(QTableView *grid);

// Lays out a window around such a grid: the navigator bar over its model, the
// grid, and the buttons "OK" (btnOK, accepts) and "Annuleren" (btnAnnuleren,
// rejects).
void BewerkbareGridVensterOpbouwen(QDialog *venster, QTableView *grid, platform::Dialogs &dialogs);

} // namespace masterdata
