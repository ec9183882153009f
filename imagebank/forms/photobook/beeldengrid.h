#pragma once
// The grids of the image-bank windows over a set of pictures: titles and
// widths (in characters) per column, read only but for the named fields,
// the end of validity coloured by date and the status by its value.
#include "masterdata/forms/tables/bewerkbaregrid.h"
#include "masterdata/forms/tables/datasetnavigator.h"

#include <QDate>
#include <QSet>

#include <functional>

class QTableView;

namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;
class ProductcodeBeelden;

struct BeeldKolom {
    const char *veld;
    int breedte; // characters
    const char *titel;
};

class BeeldenModel : public masterdata::KolomTitelModel {
    Q_OBJECT
public:
    BeeldenModel(platform::Dataset *ds, const QList<BeeldKolom> &kolommen, const QSet<QString> &bewerkbaar, QObject *ouder);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The moment the validity colours count from.
    std::function<QDateTime()> nu = &QDateTime::currentDateTime;
    // A file cell drawn red when this says its file is missing (none: no colour).
    QString bestandsVeld;
    std::function<bool(const QString &bestand)> bestandOntbreekt;
    // Fields shown as a check box, ticked for "J".
    QSet<QString> vinkVelden;

private:
    QSet<QString> m_bewerkbaar;
};

// A grid named `naam` over `ds` with whole-row selection and those columns;
// an edit the dataset refuses is told through `dialogs`, which outlive the grid.
QTableView *MaakBeeldenGrid(platform::Dataset *ds, const QList<BeeldKolom> &kolommen, const char *naam, QWidget *ouder,
                            platform::Dialogs &dialogs, const QSet<QString> &bewerkbaar = {});

// Such a grid over the pictures of the product the image bank has open
// (Beeldbank::ProductBeeldenOpenen), read only: its row is the current picture.
QTableView *MaakProductBeeldenGrid(Beeldbank &beeldbank, const QList<BeeldKolom> &kolommen, const char *naam, QWidget *ouder,
                                   platform::Dialogs &dialogs);
// The four moves over those pictures, for a navigator bar.
QList<masterdata::NavigatorKnop> ProductBeeldenBewegingen(Beeldbank &beeldbank);

// Such a grid over a list of pictures by product code, read only, and the
// four moves over it.
QTableView *MaakProductcodeBeeldenGrid(ProductcodeBeelden &beelden, const QList<BeeldKolom> &kolommen, const char *naam, QWidget *ouder,
                                       platform::Dialogs &dialogs);
QList<masterdata::NavigatorKnop> ProductcodeBeeldenBewegingen(ProductcodeBeelden &beelden);

// The model of a grid made by MaakBeeldenGrid.
BeeldenModel *BeeldenModelVan(QTableView *grid);

} // namespace imagebank
