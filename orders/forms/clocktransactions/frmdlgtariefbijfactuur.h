#pragma once
// "Tarief Selecteren": the choice of another tariff for the open invoice.
#include <QDialog>

class QComboBox;

namespace orders {

class TDM_EKT;

class TfrmDlg_TariefBijFactuur : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlg_TariefBijFactuur(TDM_EKT &ekt, QWidget *eigenaar = nullptr);

    // The chosen tariff's NUMMER; -1 when the choice holds no number.
    int GekozenTarief() const;

    QComboBox *cbNieuwTarief;
};

} // namespace orders
