#pragma once
// The loading's edit dialog ("Invoer Belading"): the numbers of a loading and
// the description they make.
#include "masterdata/forms/tables/masterbewerkdialoog.h"
#include "masterdata/modules.h"

class QComboBox;
class QSpinBox;

namespace masterdata {

class TfrmInvoerBelading : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the loadings' list `beladingen`.
    TfrmInvoerBelading(const Modules &modules, platform::Dataset &beladingen, Modus modus, QWidget *parent = nullptr);

protected:
    void nieuweRij() override;

private:
    QSpinBox *spin(const QString &label, const QString &veld);
    void omschrijvingBijwerken();

    QComboBox *cbFustcode;
    QSpinBox *seFustenPerLaag;
    QSpinBox *seLagenPerKar;
    QSpinBox *seFustinhoud;
};

} // namespace masterdata
