#pragma once
// The edit dialog of one location ("Locatie"): name, numbers, the location
// and company GLNs, the address, and the agreed-location GLN in one click.
#include "masterdata/forms/tables/masterbewerkdialoog.h"

namespace masterdata {

class TfrmInvLocaties : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    TfrmInvLocaties(core::TDM &dm, Modus modus, QWidget *parent = nullptr);
};

} // namespace masterdata
