#pragma once
// The drop-down editor of the lot grid's columns that have a list (see
// partijkeuzelijsten.h): an editable combo box whose items read "value
// description". Choosing an item writes its value; a typed text that is no
// item is written as typed, so the grid stays quick to type in.
#include <QStyledItemDelegate>

class QTableView;

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class PartijGridModel;

class PartijKeuzelijst : public QStyledItemDelegate {
    Q_OBJECT
public:
    PartijKeuzelijst(core::TDM &dm, masterdata::TDM_VBN &vbn, PartijGridModel &model, QObject *parent = nullptr);

    // Puts the lists on the grid's columns that have one.
    static void Toepassen(QTableView *grid, core::TDM &dm, masterdata::TDM_VBN &vbn, PartijGridModel &model);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    PartijGridModel &m_model;
};

} // namespace deliverynotes
