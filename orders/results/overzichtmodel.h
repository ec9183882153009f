#pragma once
// The grids of the result overviews: their columns and titles, and the item
// model that colours a lot's or a transaction's cells and puts the titles
// under their group headings.
#include "platform/dataset/datasetmodel.h"

#include <QStringList>

namespace orders {

enum class GridSoort { Partij, Transactie, Andere };

class OverzichtModel : public platform::DatasetModel {
public:
    OverzichtModel(platform::Dataset *ds, GridSoort soort, const QStringList &titels, QObject *ouder);

    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    QVariant data(const QModelIndex &index, int rol) const override;

private:
    // The columns a cell's colour reads, found again whenever the rows are read
    // (another statement may bring its columns in another order); -1 for a
    // column the dataset lacks. By name for every painted cell they cost more
    // than the colouring itself.
    void kolommenZoeken();

    GridSoort m_soort;
    QStringList m_titels;
    int m_gemiddeld = -1;
    int m_gecorrigeerd = -1;
    int m_veiling = -1;
    int m_verschil = -1;
};

// The lot grid's fields and titles; `metEenheid` adds the auction's price unit.
QStringList PartijKolommen(bool metEenheid);
QStringList PartijTitels(bool metEenheid);
// The transaction grid's; `volledig` adds date, barcode and product code.
QStringList TransactieKolommen(bool volledig);
QStringList TransactieTitels(bool volledig);

} // namespace orders
