#pragma once
// "Sorteerkoden/Kenmerken  wijzigen": one feature (sort code) of an order
// line, an existing one or a new row that the opener has just inserted. The
// feature chooser shows only for a new row. The dialog stores nothing itself:
// OK leaves the edits for the opener to post; "Annuleren" takes back what was
// changed in the dialog (a new row is dropped).
#include "orders/orders/rijherstel.h"
#include "platform/dataset/dataset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace masterdata {
class TDM_VBN;
}
namespace platform {
class DataBinder;
}

namespace orders {

class TfrmEditSorteerkoden : public QDialog {
    Q_OBJECT
public:
    // `kenmerken` stands on the feature row to edit (in insert state for a
    // new one); the feature types and their texts come from `vbn`.
    TfrmEditSorteerkoden(QWidget *parent, masterdata::TDM_VBN &vbn, platform::Dataset *kenmerken);

    QComboBox *wwDBLookupCombo1; // the feature chooser
    QComboBox *lucbWaarde1;      // the values of the chosen feature
    QWidget *pnlKenmerk;         // holds the chooser; visible for a new row only

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void vulWaarden();
    void toonKop();

    masterdata::TDM_VBN &m_vbn;
    platform::Dataset *m_kenmerken;
    platform::DataBinder *m_binder;
    bool m_nieuw;
    Rijherstel m_herstel;
    QLabel *lbKenmerk;
};

} // namespace orders
