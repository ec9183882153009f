#pragma once
// "Selecteer een bestelling": the accepted order lines that no delivery note
// has taken yet, for the delivery-note editor to add one as a lot. With the
// note's buyer, only the orders of that buyer. On OK the chosen line is
// Gekozen().
#include "platform/dataset/dataset.h"

#include <QDialog>

class QTableView;

namespace core {
struct GekozenBestelling;
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

class TfrmDlgSelectBestelling : public QDialog {
    Q_OBJECT
public:
    // `koperEan` and `koperNaam` are the current delivery note's EAN_KOPER and
    // KOPER_NAAM (empty: every buyer). A failing read throws.
    TfrmDlgSelectBestelling(QWidget *parent, core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &koperEan, const QString &koperNaam);

    // The line of the grid's current row.
    core::GekozenBestelling Gekozen() const;
    QTableView *grid() const { return m_grid; }

    void accept() override;

private:
    platform::Dataset cdsBestellingen;
    QTableView *m_grid;
};

} // namespace orders
