#pragma once
// The set-up blocks ("Opstelblokken"): the read-only auction groups of the VBN
// lists per FloraHolland/Aalsmeer site, and the Plantion blocks the grower
// keeps by hand.
#include "masterdata/modules.h"
#include "platform/dataset/dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;

namespace masterdata {

class TMasterLijstVenster;

class TFOpstelblok : public QDialog {
    Q_OBJECT
public:
    explicit TFOpstelblok(const Modules &modules, QWidget *parent = nullptr);

    platform::Dataset *veilgroepen() { return &m_veilgroepen; }
    TMasterLijstVenster *plantion() const { return m_plantion; }

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    QWidget *maakFloraHollandTab();
    void veilgroepenVullen();

    platform::Dataset m_veilgroepen;
    QComboBox *cbVestiging;
    QLineEdit *edFilter;
    QTableView *grdVeilgroepen;
    TMasterLijstVenster *m_plantion;
};

} // namespace masterdata
