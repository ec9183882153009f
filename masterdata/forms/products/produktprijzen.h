#pragma once
// Group "8 Prijzen (in euro's)" of the product form: the three clock prices
// and the agreed sale price, each in euros with its explanation.
#include "masterdata/forms/products/produktgroep.h"

namespace masterdata {

class TProduktPrijzen : public TProduktGroep {
    Q_OBJECT
public:
    TProduktPrijzen(platform::DataBinder &binder, QWidget *parent);
};

} // namespace masterdata
