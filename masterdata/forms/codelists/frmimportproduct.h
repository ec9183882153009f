#pragma once
// "VBN Product-import": the user searches the VBN product list by short name
// and name, narrows it by kind, and picks one product. The caller shows it
// modally and reads Gekozen() afterwards (0 when cancelled).
#include "masterdata/modules.h"
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QTableView;

namespace masterdata {

class TfrmImportProduct : public QDialog {
    Q_OBJECT
public:
    // `code`: a VBN product code to show first (0 for none); `planten`: plant
    // mode, offering plant kinds only.
    // Also opened from the plant-passport window.
    TfrmImportProduct(QWidget *owner, const Modules &modules, int code, bool planten);
    ~TfrmImportProduct() override;

    int Gekozen() const { return m_gekozen; }

    void Zoeken();

private:
    void soortFilter();
    void zoekCode(const QString &tekst);

    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    bool m_planten;
    int m_gekozen = 0;
    QLineEdit *m_edAfkorting;
    QLineEdit *m_edOmschrijving;
    QLineEdit *m_edProductCode;
    QButtonGroup *m_soort;
    QTableView *m_grid;
};

} // namespace masterdata
