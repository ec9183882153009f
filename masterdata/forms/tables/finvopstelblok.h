#pragma once
// The edit dialog of a set-up block the grower keeps by hand (Plantion).
#include "masterdata/forms/tables/masterbewerkdialoog.h"
#include "masterdata/modules.h"

class QLineEdit;

namespace masterdata {

class TFInvOpstelblok : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the set-up blocks' list `blokken`.
    TFInvOpstelblok(const Modules &modules, platform::Dataset &blokken, Modus modus, QWidget *parent = nullptr);

protected:
    void nieuweRij() override;
    void controleer() override;
};

// The letter field of a set-up block: one letter A–Z, typed in any case and
// shown in upper case.
void MaakVolgletterVeld(QLineEdit *edit);

} // namespace masterdata
