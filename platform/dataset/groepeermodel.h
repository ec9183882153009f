#pragma once
// A read-only tree over a table model whose rows are grouped by the text of
// one column, as a grid grouped by a column shows them: one group row per
// distinct value, its rows below it in their own order. A group row reads
// "<value>  -  [ <number of rows> ] " in the first column. Any change of the
// table's rows rebuilds the groups; a change of cells is passed on.
#include <QAbstractItemModel>
#include <QPointer>

#include <vector>

namespace platform {

class GroepeerModel : public QAbstractItemModel {
    Q_OBJECT
public:
    GroepeerModel(QAbstractItemModel *bron, int groepKolom, QObject *parent = nullptr);

    QAbstractItemModel *bron() const { return m_bron; }
    int groepKolom() const { return m_groepKolom; }
    void setGroepKolom(int kolom);
    bool isGroep(const QModelIndex &index) const { return index.isValid() && index.internalId() == 0; }
    // The table row of a row inside a group; -1 for a group row.
    int bronRij(const QModelIndex &index) const;
    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &bronIndex) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Groep {
        QString waarde;
        std::vector<int> rijen;
    };
    void opbouwen();
    void herbouwen();

    QPointer<QAbstractItemModel> m_bron;
    int m_groepKolom;
    std::vector<Groep> m_groepen;
    // Per table row: its group and its place in it.
    std::vector<std::pair<int, int>> m_plaats;
};

} // namespace platform
