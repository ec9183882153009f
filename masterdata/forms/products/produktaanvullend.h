#pragma once
// Group "7 Aanvullende productinformatie (optioneel)" of the product form:
// the article codes of grower, buyer and end customer, the grower's own
// description, the EAN barcode and the service code.
#include "masterdata/forms/products/produktgroep.h"

namespace masterdata {

class TProduktAanvullend : public TProduktGroep {
    Q_OBJECT
public:
    TProduktAanvullend(platform::DataBinder &binder, QWidget *parent);
};

} // namespace masterdata
