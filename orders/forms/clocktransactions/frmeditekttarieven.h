#pragma once
// One invoicing tariff of the invoice module (caption as the grower dialog), in the edit
// or insert state its caller put it in: "OK" posts (written at once),
// "Annuleren" cancels.
#include <QDialog>

namespace platform {
class DataBinder;
}

namespace orders {

class TDM_EKT;

class TfrmEditEKTTarieven : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditEKTTarieven(TDM_EKT &ekt, QWidget *eigenaar = nullptr);

    void OK();

private:
    TDM_EKT &m_ekt;
    platform::DataBinder *m_binder;
};

} // namespace orders
