#pragma once
// The edit dialog of one buyer ("Koper"), with the buyer's settings for
// electronic clock transactions (EKT).
#include "masterdata/modules.h"
#include "masterdata/forms/tables/masterbewerkdialoog.h"

namespace masterdata {

class TFInvKoper : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the buyers' list `kopers`.
    TFInvKoper(const Modules &modules, platform::Dataset &kopers, Modus modus, QWidget *parent = nullptr);

protected:
    // A new buyer is stored first ("Nieuwe Koper") and then edited, so
    // "Annuleren" keeps that stored row.
    void nieuweRij() override;
};

} // namespace masterdata
