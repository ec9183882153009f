#pragma once
// Group "4 (positieve) keurcodes" of the product form: the three positive
// inspection codes (the third from the POS3 list, kept with "+/-"), the two
// inspection codes, the information code and the quality. A typed code that
// is not in its list is accepted with a warning.
#include "masterdata/forms/products/produktgroep.h"

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

class TProduktKeurcodes : public TProduktGroep {
    Q_OBJECT
public:
    TProduktKeurcodes(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, platform::DataBinder &binder, QWidget *parent);

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
};

} // namespace masterdata
