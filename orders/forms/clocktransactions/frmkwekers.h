#pragma once
// "Kwekers": the growers that are invoiced, kept in the invoice module. In selection
// mode (the invoicing window's change of grower) "OK" chooses the current
// grower; the caller then reads Geselecteerd() and takes the grower on which
// the growers stand.
#include <QDialog>

class QPushButton;
class QTableView;

namespace platform {
class Dialogs;
}

namespace orders {

class TDM_EKT;

class TfrmKwekers : public QDialog {
    Q_OBJECT
public:
    TfrmKwekers(TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *eigenaar = nullptr);

    void SetSelectiemodus(bool aan);
    bool Geselecteerd() const { return m_geselecteerd; }

    void OK();
    void Wijzigen();
    void Toevoegen();

    QTableView *grid;
    QPushButton *btnOK;
    QPushButton *btnAnnuleren;
    QPushButton *btnSluiten;
    QPushButton *btnWijzigen;

private:
    void bijwerken();
    int huidigeKweker() const;

    TDM_EKT &m_ekt;
    platform::Dialogs &m_dialogs;
    bool m_geselecteerd = false;
};

} // namespace orders
