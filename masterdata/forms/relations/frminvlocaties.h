#pragma once
// The edit dialog of one location ("Locatie"): name, numbers, the location
// and company GLNs, the address, and the agreed-location GLN in one click.
#include "masterdata/modules.h"
#include "masterdata/forms/tables/masterbewerkdialoog.h"

namespace masterdata {

class TfrmInvLocaties : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the locations' list `locaties`.
    TfrmInvLocaties(const Modules &modules, platform::Dataset &locaties, Modus modus, QWidget *parent = nullptr);
};

} // namespace masterdata
