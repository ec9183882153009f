#pragma once
// The main window's page "Factuurarchief": the invoices sent to growers, each
// opening its invoice file. Invoices changed elsewhere show without a refresh.
#include "orders/ordermodules.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace core {
class Shell;
}

namespace orders {

class TfrmFactuurarchiefPagina : public QWidget {
    Q_OBJECT
public:
    // The invoices of `ekt`; a file opens only from the invoice folder `dm` names.
    TfrmFactuurarchiefPagina(core::TDM &dm, TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *parent = nullptr);

    // Opens the current invoice's file, only from the program's invoice folder.
    void BestandOpenen();
    void Verversen();

    QTableView *wwDBGrid4;
    QPushButton *btnVerversen;
    QPushButton *btnBestandOpenen;

protected:
    // The archive is read the first time the page is shown, not at start-up,
    // and again when invoices changed while the page was hidden.
    void showEvent(QShowEvent *event) override;

private:
    core::TDM &m_dm;
    TDM_EKT &m_ekt;
    platform::Dialogs &m_dialogs;
};

void installeerFactuurarchiefPagina(core::Shell &shell, const OrderModules &modules);

} // namespace orders
