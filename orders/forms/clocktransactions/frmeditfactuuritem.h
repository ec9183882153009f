#pragma once
// "Gegevensbeheer Factuuritem": one invoice item of the invoice module. It closes with
// OK or Cancel; its caller decides what happens to the item.
#include <QDialog>

class QCheckBox;
class QComboBox;

namespace platform {
class DataBinder;
}

namespace orders {

class TDM_EKT;

class TfrmEditFactuuritem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditFactuuritem(TDM_EKT &ekt, QWidget *eigenaar = nullptr);

    QCheckBox *cbVerplicht;
    QComboBox *cbBTW;

private:
    platform::DataBinder *m_binder;
};

} // namespace orders
