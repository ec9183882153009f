#pragma once
// Group "4 (positieve) keurcodes" of the product form: the three positive
// inspection codes (the third from the POS3 list, kept with "+/-"), the two
// inspection codes, the information code and the quality. A typed code that
// is not in its list is accepted with a warning.
#include "masterdata/modules.h"
#include "masterdata/forms/products/produktgroep.h"

namespace masterdata {

class TProduktKeurcodes : public TProduktGroep {
    Q_OBJECT
public:
    TProduktKeurcodes(const Modules &modules, platform::DataBinder &binder, QWidget *parent);

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    const Modules m_modules;
};

} // namespace masterdata
