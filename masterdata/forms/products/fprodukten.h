#pragma once
// "Produkten": the grower's products in a grid, with the VBN state of their
// sort codes in colour; adding through the VBN product pick, editing in the
// product form, deleting, showing and hiding, and the check of all products
// against the VBN code list.
#include "masterdata/modules.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QTableView;

namespace core {
class Paspoortvensters;
class Beeldbankvensters;
} // namespace core

namespace masterdata {

class TFProdukten : public QDialog {
    Q_OBJECT
public:
    // `paspoortvensters`: the plant-passport window (the shell's; nullptr when the
    // delivery notes are not installed, then "Plantenpaspoort" does nothing);
    // `beeldbank`: the image bank's windows, for the product form's photos.
    TFProdukten(QWidget *parent, const Modules &modules, core::Paspoortvensters *paspoortvensters, core::Beeldbankvensters *beeldbank);

    QTableView *grid() const { return m_grid; }

    void Voegtoe();
    void Wijzigen();
    void Verwijder();
    void ZichtbaarZetten(int modus); // 1 show, 2 hide
    void AllesZichtbaarZetten(bool zichtbaar);
    void CheckAlle();
    void VBNInfo();

protected:
    // Enter on the grid edits the current product.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    const Modules m_modules;
    // The plant-passport window on the current product (plants only).
    void tbPaspoortClick();
    void filterZetten();
    void verversen();
    void voerUit(const std::function<void()> &actie);
    QWidget *maakLegenda();

    core::Paspoortvensters *m_paspoort;
    core::Beeldbankvensters *m_beeldbank;

    QTableView *m_grid;
    QDateEdit *m_dtpPeildatum;
    QButtonGroup *m_rgFilter;
};

} // namespace masterdata
