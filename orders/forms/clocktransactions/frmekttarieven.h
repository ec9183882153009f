#pragma once
// The invoicing tariffs of the invoice module (caption "Kwekers", as the grower list):
// the list with change and add; each tariff is edited in its own dialog.
#include <QDialog>

class QPushButton;
class QTableView;

namespace platform {
class Dialogs;
}

namespace orders {

class TDM_EKT;

class TfrmEKTTarieven : public QDialog {
    Q_OBJECT
public:
    TfrmEKTTarieven(TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *eigenaar = nullptr);

    void Wijzigen();
    // A new tariff numbered one above the highest, then its dialog.
    void Toevoegen();

    QTableView *grid;
    QPushButton *btnWijzigen;

private:
    TDM_EKT &m_ekt;
    platform::Dialogs &m_dialogs;
};

} // namespace orders
