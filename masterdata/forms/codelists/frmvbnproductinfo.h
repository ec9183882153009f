#pragma once
// The read-only view of one VBN product ("VBN Productinfo"): its names, its
// application and the feature types its rules prescribe today.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace masterdata {

class TDM_VBN;

class TfrmVBNProductinfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVBNProductinfo(TDM_VBN &vbn, QWidget *parent = nullptr);

    // The product-code field (at most 7 digits); every change reopens the product.
    QLineEdit *edProductcode;

private:
    TDM_VBN &m_vbn;
    void productOpenen();

    QLabel *lbOmschrijving;
    QLabel *lbAfkorting;
    QLabel *lbToepassing;
};

} // namespace masterdata
