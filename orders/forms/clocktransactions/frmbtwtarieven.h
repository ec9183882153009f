#pragma once
// "BTW instellingen": which VAT rate applies to each kind of amount, the VAT
// rates of flowers, plants and single products, and the VAT rates
// themselves. Opens on its first tab.
#include "orders/clocktransactions/btwinstellingen.h"

#include <QDialog>

class QTabWidget;
class QTableView;

namespace platform {
class DataBinder;
}

namespace orders {

class TDM_EKT;

class TfrmBTWTarieven : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBTWTarieven(TDM_EKT &ekt, QWidget *eigenaar = nullptr);

    QTabWidget *tabs;
    QTableView *gridProducten;
    QTableView *gridBTW;

private:
    BTWInstellingen m_btw;
    platform::DataBinder *m_binder;
};

} // namespace orders
