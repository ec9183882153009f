#pragma once
// Group "2 Opstelblokken" of the product form: the auction group per auction
// site, chosen from the site's groups or looked up with "...", and the
// Plantion set-up block with "+" for a new one. Rijnsburg, Naaldwijk, Eelde
// and Rhein-Maas show only for the sites the settings tick.
#include "masterdata/modules.h"
#include "masterdata/forms/products/produktgroep.h"

namespace masterdata {

class TProduktOpstelblokken : public TProduktGroep {
    Q_OBJECT
public:
    TProduktOpstelblokken(const Modules &modules, platform::DataBinder &binder, QWidget *parent);

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    const Modules m_modules;
    // The auction-group dialog of VBN auction location `locatie`.
    void veilgroepKiezen(int locatie);
    void plantionOpstelblok();

    QComboBox *m_plantion;
};

} // namespace masterdata
