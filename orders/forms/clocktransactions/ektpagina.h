#pragma once
// The main window's page "EKT": the clock transactions grouped by grower,
// the filter, the source file, the delete with its question, reading new
// transaction files, and the test-mode wipes.
#include "orders/ordermodules.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace core {
class Shell;
}
namespace platform {
class DatasetModel;
class GroepeerModel;
}

namespace orders {

class TfrmEKTPagina : public QWidget {
    Q_OBJECT
public:
    // Of the order modules only the clock transactions' one: the notes it
    // makes and opens, and the reading it starts, take the delivery-note modules.
    TfrmEKTPagina(core::Shell &shell, const deliverynotes::Modules &modules, TDM_EKT &ekt, QWidget *parent = nullptr);

    // "Verversen": the list closed and opened again.
    void Verversen();
    void FilterGewijzigd();
    void ImportClick();
    void EKTBronClick();
    // "Factureren": the grower's open transactions chosen in the selection
    // dialog go on a new invoice (or the current transaction's invoice opens).
    void FacturerenClick();
    // "EKT Versturen": the current transaction's note's EKT to its buyer.
    void EKTVersturenClick();
    // "EAB": the marked transactions of this grower, day and auction become
    // one delivery note, opened in the editor.
    void tbEKT_Naar_EABClick();
    void nbDeleteClick();
    void SchoneLeiClick();
    void VerwijderFacturenClick();
    void gEKTDblClick();
    // The grid's current transaction; 0 without one.
    int HuidigeTransactie() const;

    QRadioButton *rbOpenstaand;
    QRadioButton *rbAlle;
    QCheckBox *cbEenTegelijk;
    QPushButton *tbFactureren;
    QPushButton *tbVerversen;
    QPushButton *tbImport;
    QPushButton *tbEAB;
    QPushButton *tbSchoneLei;
    QPushButton *tbVerwijderFacturen;
    QPushButton *tbEKTBron;
    QPushButton *tbEKTVersturen;
    QPushButton *btnVerwijderen;
    QTreeView *gEKT;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lijstGeopend();
    bool naarHuidigeRij();
    // Reads the list again, the current transaction kept; false while a row
    // is being changed (the list is read when the page is shown next).
    bool bijwerken();

    core::Shell &m_shell;
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EKT &m_ekt;
    deliverynotes::TDM_EAB &m_notas;
    platform::Dialogs &m_dialogs;
    // Handed on to the windows the page opens.
    const deliverynotes::Modules m_modules;
    platform::DatasetModel *m_lijst;
    platform::GroepeerModel *m_groepen;
};

// Puts the page on the main window.
void installeerEKTPagina(core::Shell &shell, const OrderModules &modules);

} // namespace orders
