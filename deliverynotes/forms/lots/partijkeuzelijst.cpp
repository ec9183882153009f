/*
 * Gives the lot grid a combo box editor in the columns that have a list. One delegate serves all
 * those columns: it finds the column's number through the model, fills the combo when the editor
 * opens, shows the bare value, and writes back either the value of a matching item or the typed
 * text. Each item carries its value as item data next to the text that is shown.
 */
#include "deliverynotes/forms/lots/partijkeuzelijst.h"

#include "deliverynotes/lots/partijgridmodel.h"
#include "deliverynotes/lots/partijkeuzelijsten.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace deliverynotes {

PartijKeuzelijst::PartijKeuzelijst(core::TDM &dm, masterdata::TDM_VBN &vbn, PartijGridModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_dm(dm)
    , m_vbn(vbn)
    , m_model(model)
{
}

void PartijKeuzelijst::Toepassen(QTableView *grid, core::TDM &dm, masterdata::TDM_VBN &vbn, PartijGridModel &model)
{
    // The grid is the parent and so deletes the delegate; a view does not take ownership of its
    // delegates. The references it holds must outlive the grid.
    auto *lijst = new PartijKeuzelijst(dm, vbn, model, grid);
    for (int k = 0; k < model.columnCount(); ++k) {
        if (HeeftKeuzelijst(model.nummerVan(k)))
            grid->setItemDelegateForColumn(k, lijst);
    }
}

QWidget *PartijKeuzelijst::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int nummer = m_model.nummerVan(index.column());
    // The feature-value columns list the values of the feature in the column before.
    QString kenmerk;
    if (nummer >= 10 && nummer <= 16)
        kenmerk = m_model.index(index.row(), m_model.kolomVan(nummer - 1)).data(Qt::EditRole).toString();
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFrame(false);
    for (const masterdata::VBNKenmerkwaarde &item : Keuzelijst(m_dm, m_vbn, nummer, kenmerk, index.data(Qt::EditRole).toString()))
        combo->addItem(item.omschrijving.isEmpty() ? item.waarde : item.waarde + QStringLiteral("  ") + item.omschrijving, item.waarde);
    // The list is wider than the cell, so that the descriptions can be read.
    combo->view()->setMinimumWidth(nummer >= 17 ? 270 : 250);
    return combo;
}

void PartijKeuzelijst::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString waarde = index.data(Qt::EditRole).toString().trimmed();
    // Selecting an item fills the edit line with value and description, so the bare value is put
    // there afterwards; an unknown value gives index -1 and is still shown.
    combo->setCurrentIndex(combo->findData(waarde));
    combo->setEditText(waarde);
    combo->lineEdit()->selectAll();
}

void PartijKeuzelijst::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString tekst = combo->currentText().trimmed();
    // The text "A1  red" matches an item and writes A1; a typed "A1" matches no described item and
    // is written as it is.
    const int item = combo->findText(tekst);
    model->setData(index, item >= 0 ? combo->itemData(item).toString() : tekst, Qt::EditRole);
}

} // namespace deliverynotes
