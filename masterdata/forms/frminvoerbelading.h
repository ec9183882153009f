#pragma once
// The loading's edit dialog ("Invoer Belading"): the numbers of a loading and
// the description they make.
#include "masterdata/forms/masterbewerkdialoog.h"

class QComboBox;
class QSpinBox;

namespace masterdata {

class TfrmInvoerBelading : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    TfrmInvoerBelading(Modus modus, QWidget *parent = nullptr);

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
