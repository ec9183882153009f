#pragma once
// "Factuur maken": the grower's invoice for clock transactions, its lines,
// totals and VAT, printing, PDF and mail, the invoice archive and the list
// of invoice items. The work itself is done by Facturering on the invoice
// module; this window shows it and passes the user's choices on. The archive
// tab follows invoices changed elsewhere without a refresh.
#include "orders/clocktransactions/facturering.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace platform {
class DataBinder;
}

namespace orders {

class TfrmFactureren : public QDialog {
    Q_OBJECT
public:
    // Opens invoice `nummer` of grower `kweker`, or with `nieuw` a new one
    // from the marked transactions; the invoice is saved at once. A new
    // invoice for an unknown grower is not built and ends the action.
    // `transactie` is the main window's current transaction (for adding more).
    TfrmFactureren(QWidget *eigenaar, core::TDM &tdm, TDM_EKT &ekt, platform::Dialogs &dialogs, int kweker, bool nieuw, int nummer,
                   int transactie = 0);
    ~TfrmFactureren() override;

    Facturering &facturering() { return *m_facturering; }

    void Sluiten();
    void Bewaren();
    void Annuleer();
    // Print, preview, PDF and mail of the open invoice.
    void FactuurAfdrukken(bool voorbeeld, bool mail, bool pdf);
    void TariefAanpassen();
    // "FactuurLayout": the invoice layout in the layout editor.
    void FactuurLayout();
    void KwekerWijzigen();
    void Kwekerdata();
    void TransactieToevoegen();
    void OverigeRegelToevoegen();
    void ItemOpslaan();
    void NieuwItem();
    void ArchiefVerversen();
    void ArchiefPdf();
    void Verwijderen();
    void ArchiefDblClick();
    void FactuurnummerOpgeven();
    void RegelVerwijderen(bool overig);

    QTabWidget *tabs;
    QTableView *gridRegels;
    QTableView *gridOverig;
    QTableView *gridFusten;
    QTableView *gridArchief;
    QTableView *gridItems;
    QComboBox *cbItem;
    QWidget *pnlBTW;
    QPushButton *btnItemOpslaan;
    QPushButton *btnArchiefPdf;

protected:
    // A double-click on a field of the invoice box asks for the invoice number.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void toonBTW();
    void vulItemKeuze();
    void bijwerken();

    core::TDM &m_dm;
    TDM_EKT &m_ekt;
    platform::Dialogs &m_dialogs;
    std::unique_ptr<Facturering> m_facturering;
    int m_transactie;
    QList<platform::DataBinder *> m_binders;
};

} // namespace orders
