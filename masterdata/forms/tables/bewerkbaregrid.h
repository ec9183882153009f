#pragma once
// Grids over a dataset of the central data module under the list's own column
// titles: the item model, and an editable grid as the information codes, the
// auction calendar and the third inspection codes show theirs.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/datasetmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QDialog;
class QTableView;
class QWidget;

namespace platform {
class Dialogs;
}

namespace masterdata {

// Field and title per column.
using GridKolommen = QList<std::pair<QString, QString>>;
// Field and title of each of a list's columns.
GridKolommen GridKolommenVan(const QList<MasterKolom> &kolommen);

class KolomTitelModel : public platform::DatasetModel {
    Q_OBJECT
public:
    KolomTitelModel(platform::Dataset *ds, const GridKolommen &kolommen, QObject *ouder);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titels;
};

// An editable grid (every cell edit is written through the dataset; a refused
// edit is told through `dialogs`).
QTableView *MaakBewerkbareGrid(platform::Dataset *ds, const GridKolommen &kolommen, QWidget *ouder, platform::Dialogs &dialogs);

// Lays out a window around such a grid: the navigator bar, the grid, and the
// buttons "OK" (btnOK, accepts) and "Annuleren" (btnAnnuleren, rejects).
void BewerkbareGridVensterOpbouwen(QDialog *venster, platform::Dataset *ds, QTableView *grid, platform::Dialogs &dialogs);

} // namespace masterdata
