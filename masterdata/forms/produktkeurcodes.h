#pragma once
// Group "4 (positieve) keurcodes" of the product form: the three positive
// inspection codes (the third from the POS3 list, kept with "+/-"), the two
// inspection codes, the information code and the quality. A typed code that
// is not in its list is accepted with a warning.
#include "masterdata/forms/produktgroep.h"

namespace masterdata {

class TProduktKeurcodes : public TProduktGroep {
    Q_OBJECT
public:
    TProduktKeurcodes(platform::DataBinder &binder, QWidget *parent);
};

} // namespace masterdata
