/*
 * Splits the field and title pairs into two lists of the same order, so that a section number
 * finds both the dataset's field and its title.
 */
#include "platform/dataset/kolomtitelmodel.h"

namespace platform {

KolomTitelModel::KolomTitelModel(Dataset *ds, const GridKolommen &kolommen, QObject *ouder)
    : DatasetModel(ds, ouder)
{
    QStringList velden;
    for (const auto &[veld, titel] : kolommen) {
        velden << veld;
        m_titels << titel;
    }
    setColumns(velden);
}

QVariant KolomTitelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles, vertical headers and sections beyond the titles fall to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_titels.size())
        return m_titels.at(section);
    return DatasetModel::headerData(section, orientation, role);
}

} // namespace platform
