#pragma once
// "Toevoegen / Wijzigen Sorteerkode": one row of the product sort-code
// dataset (its current row): the feature type, its description, the value
// and the letter position. OK refuses a type the product has already.
#include "masterdata/modules.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace masterdata {

class TfrmEditPodSk : public QDialog {
    Q_OBJECT
public:
    // `produkt` above 0: the product whose types may not repeat.
    TfrmEditPodSk(QWidget *owner, const Modules &modules, int produkt, bool positieTonen);

    QComboBox *cbSorteerkode() const { return m_cbSorteerkode; }
    QComboBox *cbWaarde() const { return m_cbWaarde; }

    void accept() override;

private:
    void typeGekozen();

    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    int m_produkt;
    QComboBox *m_cbSorteerkode;
    QLineEdit *m_edOmschrijving;
    QComboBox *m_cbWaarde;
    QSpinBox *m_spPositie;
};

// Adds a sort code to product `produkt` at the position after its last one
// through the dialog; a cancelled or empty dialog leaves no row.
void SorteerkodeToevoegen(const Modules &modules, QWidget *owner, int produkt);

} // namespace masterdata
