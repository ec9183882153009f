#pragma once
// The lot grid's model: the note's lots (the data module's lot dataset) in
// the grid's columns, with prices typed and shown in cents, the grower's
// product code in the first column, and every wrong value coloured the
// moment it is there (red: missing or wrong, yellow: a sort code the VBN
// rules do not know). Edits go straight into the lot dataset; a lot is
// stored when its row is left.
#include "deliverynotes/lots/partijkolommen.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QPair>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QPointer>

namespace platform {
class DatasetModel;
}

namespace core {
class TDM;
}

namespace deliverynotes {

class Aanvoerbrief;

class PartijGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    PartijGridModel(core::TDM &dm, Aanvoerbrief &brief, QObject *parent = nullptr);

    // The grid column of a column number; -1 when the grid has none.
    int kolomVan(int nummer) const;
    int nummerVan(int kolom) const;
    // How the grid column shows and takes its value.
    KolomSoort soortVan(int kolom) const;
    platform::DatasetModel *bron() const { return m_bron; }
    // A view's current row follows the current lot and the other way round.
    void bindSelection(QItemSelectionModel *selectie);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The texts the editor built per lot (lot -> text) for column `nummer`
    // (a column of kind PartijTekst or PartijTekstInvoer); other lots keep theirs.
    void zetPartijTeksten(int nummer, const QHash<int, QString> &teksten);
    QString partijTekst(int nummer, int partij) const { return m_teksten.value({nummer, partij}); }

signals:
    // A typed product code that is not in the product list.
    void onbekendeCode(const QString &code);
    // A typed product code filled the current lot (the window asks what the
    // product's values leave to the grower).
    void productIngevuld();
    // Text typed into column `nummer` (kind PartijTekstInvoer) of grid row
    // `rij`; `oud` is what the cell held. The cell shows the editor's text
    // again until the editor sets a new one.
    void partijTekstIngevoerd(int nummer, int rij, const QString &oud, const QString &nieuw);

private:
    core::TDM &m_dm;
    Aanvoerbrief &m_brief;
    platform::DatasetModel *m_bron;
    QList<PartijKolom> m_kolommen;
    QPointer<QItemSelectionModel> m_selectie;
    QHash<QPair<int, int>, QString> m_teksten; // (column number, lot) -> text
    bool m_volgt = false;
    void selectieVolgen();
};

} // namespace deliverynotes
