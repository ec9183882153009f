#pragma once
// "Belading wijzigen": the loading of the current order line (units per
// trolley, layers, container content, transport means, loading instruction),
// and whether the change is a counter-proposal or an agreement after
// consultation. OK posts the line; "Annuleren" takes back what was changed in
// the dialog and leaves the line as it was before.
#include "orders/orders/rijherstel.h"
#include "platform/dataset/dataset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace masterdata {
class TDM_VBN;
}
namespace platform {
class DataBinder;
}

namespace orders {

class TfrmDlgOrder_EditBelading : public QDialog {
    Q_OBJECT
public:
    // `regel` is the order line dataset standing on the line to edit; the
    // transport and loading choices come from `vbn`.
    TfrmDlgOrder_EditBelading(QWidget *parent, masterdata::TDM_VBN &vbn, platform::Dataset *regel);

    // For a line that may not change (sent, or a read-only order): the
    // loading is shown, nothing can be edited, OK changes nothing.
    void setAlleenLezen(bool alleenLezen);

    QRadioButton *rbOverleg;
    QRadioButton *rbTegenvoorstel;

    void accept() override;
    void reject() override;

private:
    void toonBeladingsinfo();

    platform::Dataset *m_regel;
    platform::DataBinder *m_binder;
    Rijherstel m_herstel;
    QLabel *lbBeladingsinfo;
};

} // namespace orders
