#pragma once
// Picking an auction group of one clock site ("Selecteer een opstelblok"),
// for a product or a delivery note.
#include "core/helpers/utype.h"
#include "platform/dataset/dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;

namespace masterdata {

class TDM_VBN;

class TfrmDlg_SelectOpstelblok : public QDialog {
    Q_OBJECT
public:
    // Shows the groups of the site with the current group as chosen row
    // (the first row when it is not among them).
    TfrmDlg_SelectOpstelblok(QWidget *parent, TDM_VBN &vbn, core::TVestiging vestiging, int huidigeVeilgroep);

    // The chosen VEILGROEP_NUMMER after OK; 0 before.
    int Veilgroep() const { return m_veilgroep; }
    platform::Dataset *veilgroepen() { return &m_veilgroepen; }

    void accept() override;

private:
    void vullen();
    void toonGekozen();

    TDM_VBN &m_vbn;
    int m_locatie;
    int m_veilgroep = 0;
    platform::Dataset m_veilgroepen;
    QLineEdit *edFilter;
    QTableView *grid;
    QLabel *lbGekozen;
};

} // namespace masterdata
