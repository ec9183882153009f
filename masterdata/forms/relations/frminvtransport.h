#pragma once
// The edit dialog of one transport company ("Transport (bedrijf)").
#include "masterdata/modules.h"
#include "masterdata/forms/tables/masterbewerkdialoog.h"

namespace masterdata {

class TfrmInvTransport : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the transport companies' list `transport`.
    TfrmInvTransport(const Modules &modules, platform::Dataset &transport, Modus modus, QWidget *parent = nullptr);
};

} // namespace masterdata
