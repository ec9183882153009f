#pragma once
// Group "3 Standaard Belading / Fusten" of the product form: number of
// containers, plates and content, the container code for Aalsmeer and
// Plantion and the FloraHolland container code, which may be typed; a typed
// code the VBN container list does not know must be confirmed.
#include "masterdata/modules.h"
#include "masterdata/forms/products/produktgroep.h"

namespace masterdata {

class TProduktFusten : public TProduktGroep {
    Q_OBJECT
public:
    TProduktFusten(const Modules &modules, platform::DataBinder &binder, QWidget *parent);

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    void fustkodeVerlaten();

    QComboBox *m_fhFustkode;
};

} // namespace masterdata
