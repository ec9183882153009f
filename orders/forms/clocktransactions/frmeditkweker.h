#pragma once
// "Kwekergegevens beheren  (EKT)": one grower of the invoice module, in the edit or
// insert state its caller put it in. "OK" posts (written at once),
// "Annuleren" cancels.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QWidget;

namespace platform {
class DataBinder;
}

namespace orders {

class TDM_EKT;

class TfrmEditKweker : public QDialog {
    Q_OBJECT
public:
    // `navigator`: show the record navigator (hidden by the invoicing window).
    explicit TfrmEditKweker(TDM_EKT &ekt, QWidget *eigenaar = nullptr, bool navigator = true);

    void OK();
    void Annuleren();

    QComboBox *cbTarief;
    QCheckBox *cbBTW;
    QWidget *navigator;

private:
    TDM_EKT &m_ekt;
    platform::DataBinder *m_binder;
};

} // namespace orders
