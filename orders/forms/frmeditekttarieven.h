#pragma once
// One invoicing tariff of DM_EKT (caption as the grower dialog), in the edit
// or insert state its caller put it in: "OK" posts (written at once),
// "Annuleren" cancels.
#include <QDialog>

namespace platform {
class DataBinder;
}

namespace orders {

class TfrmEditEKTTarieven : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditEKTTarieven(QWidget *eigenaar = nullptr);

    void OK();

private:
    platform::DataBinder *m_binder;
};

} // namespace orders
