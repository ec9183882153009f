/*
 * Presents a flat table as a two-level tree without copying its cells. opbouwen() reads the group
 * column once and fills two tables that mirror each other: m_groepen leads from a group and a
 * place to a table row, m_plaats leads back. The index functions and both mapping functions work
 * on those tables, and cell data and flags are then asked of the source through mapToSource().
 * Because an index carries its group number, the tables may change only inside a model reset,
 * which herbouwen() provides.
 */
#include "platform/dataset/groepeermodel.h"

#include <QFont>

#include <algorithm>
#include <map>

namespace platform {

// Internal ids: 0 marks a group row; a row inside group g carries g + 1.
GroepeerModel::GroepeerModel(QAbstractItemModel *bron, int groepKolom, QObject *parent)
    : QAbstractItemModel(parent)
    , m_bron(bron)
    , m_groepKolom(groepKolom)
{
    // Structural changes are not translated into moves or inserts of tree rows: one inserted table
    // row can add a group and renumber those after it, so the whole tree is reset.
    connect(bron, &QAbstractItemModel::modelReset, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::layoutChanged, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::rowsInserted, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::rowsRemoved, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::rowsMoved, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::columnsInserted, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::columnsRemoved, this, &GroepeerModel::herbouwen);
    connect(bron, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &van, const QModelIndex &tot) {
                // A change in the group column can move a row to another group or create or empty
                // one, so passing on dataChanged would not be enough.
                if (m_groepKolom >= van.column() && m_groepKolom <= tot.column()) {
                    herbouwen();
                    return;
                }
                // Rows that are adjacent in the table may lie in different groups, and a
                // dataChanged range must stay under one parent, so each row is reported by itself.
                for (int rij = van.row(); rij <= tot.row(); ++rij) {
                    const QModelIndex links = mapFromSource(m_bron->index(rij, van.column()));
                    emit dataChanged(links, links.siblingAtColumn(tot.column()));
                }
            });
    connect(bron, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // Built without a reset, since nothing can be attached to the model during construction.
    opbouwen();
}

// For the values "b", "A", "B" the keys are "a" and "b", so "A" becomes group 0 with rows {1} and
// "b" group 1 with rows {0, 2}; m_plaats is then {1,0}, {0,0}, {1,1}.
void GroepeerModel::opbouwen()
{
    m_groepen.clear();
    m_plaats.clear();
    if (!m_bron)
        return;
    const int rijen = m_bron->rowCount();
    std::map<QString, int> groepVanWaarde;
    std::vector<QString> waarden(rijen);
    for (int rij = 0; rij < rijen; ++rij) {
        waarden[rij] = m_bron->index(rij, m_groepKolom).data().toString();
        // The number 0 is a placeholder; the real ones are given below, once all keys are in and
        // the map has sorted them.
        groepVanWaarde.emplace(waarden[rij].toLower(), 0);
    }
    // Groups in alphabetical order, case ignored; rows keep the table's order.
    int volgnummer = 0;
    for (auto &[sleutel, groep] : groepVanWaarde)
        groep = volgnummer++;
    m_groepen.resize(groepVanWaarde.size());
    m_plaats.resize(rijen);
    for (int rij = 0; rij < rijen; ++rij) {
        const int g = groepVanWaarde[waarden[rij].toLower()];
        Groep &groep = m_groepen[g];
        // The title takes the spelling of the first row in the group, not the lower-case key.
        if (groep.rijen.empty())
            groep.waarde = waarden[rij];
        m_plaats[rij] = {g, int(groep.rijen.size())};
        groep.rijen.push_back(rij);
    }
}

void GroepeerModel::setGroepKolom(int kolom)
{
    if (kolom == m_groepKolom)
        return;
    m_groepKolom = kolom;
    herbouwen();
}

// Everything that changes the tables after construction comes through here, so that views drop
// indexes holding old group numbers.
void GroepeerModel::herbouwen()
{
    beginResetModel();
    opbouwen();
    endResetModel();
}

int GroepeerModel::bronRij(const QModelIndex &index) const
{
    if (!index.isValid() || isGroep(index))
        return -1;
    return m_groepen[index.internalId() - 1].rijen[index.row()];
}

QModelIndex GroepeerModel::mapToSource(const QModelIndex &index) const
{
    const int rij = bronRij(index);
    return rij < 0 || !m_bron ? QModelIndex() : m_bron->index(rij, index.column());
}

QModelIndex GroepeerModel::mapFromSource(const QModelIndex &bronIndex) const
{
    // The size check catches table rows that came in after the last rebuild.
    if (!bronIndex.isValid() || bronIndex.row() >= int(m_plaats.size()))
        return {};
    const auto [groep, plaats] = m_plaats[bronIndex.row()];
    // A row at place 0 of group 2 gets row 0 and internal id 3.
    return createIndex(plaats, bronIndex.column(), quintptr(groep + 1));
}

QModelIndex GroepeerModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row < int(m_groepen.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (!isGroep(parent) || row >= int(m_groepen[parent.row()].rijen.size()))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex GroepeerModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isGroep(child))
        return {};
    // The row of a group is its number, so id 3 leads to group row 2. Parents sit in column 0, the
    // only column for which rowCount() reports children.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int GroepeerModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groepen.size());
    if (isGroep(parent) && parent.column() == 0)
        return int(m_groepen[parent.row()].rijen.size());
    return 0;
}

int GroepeerModel::columnCount(const QModelIndex &) const
{
    return m_bron ? m_bron->columnCount() : 0;
}

QVariant GroepeerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (!isGroep(index))
        return mapToSource(index).data(role);
    const Groep &groep = m_groepen[index.row()];
    if (role == Qt::DisplayRole && index.column() == 0)
        return QStringLiteral("%1  -  [ %2 ] ").arg(groep.waarde).arg(groep.rijen.size());
    if (role == Qt::FontRole) {
        QFont vet;
        vet.setBold(true);
        return vet;
    }
    return {};
}

QVariant GroepeerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_bron ? m_bron->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags GroepeerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isGroep(index))
        return Qt::ItemIsEnabled;
    // The source's flags hold except for editing, which is taken away because the tree is
    // read-only.
    return mapToSource(index).flags() & ~Qt::ItemIsEditable;
}

} // namespace platform
