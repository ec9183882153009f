#pragma once
// A grid's item model over a dataset under the grid's own column titles
// rather than the fields' labels.
#include "platform/dataset/datasetmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform {

// Field and title per column.
using GridKolommen = QList<std::pair<QString, QString>>;

class KolomTitelModel : public DatasetModel {
    Q_OBJECT
public:
    KolomTitelModel(Dataset *ds, const GridKolommen &kolommen, QObject *ouder);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titels;
};

} // namespace platform
