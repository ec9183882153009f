#pragma once
// "Kwekergegevens beheren  (EKT)": one grower of DM_EKT, in the edit or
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

class TfrmEditKweker : public QDialog {
    Q_OBJECT
public:
    // `navigator`: show the record navigator (hidden by the invoicing window).
    explicit TfrmEditKweker(QWidget *eigenaar = nullptr, bool navigator = true);

    void OK();
    void Annuleren();

    QComboBox *cbTarief;
    QCheckBox *cbBTW;
    QWidget *navigator;

private:
    platform::DataBinder *m_binder;
};

} // namespace orders
