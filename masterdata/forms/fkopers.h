#pragma once
// The list of buyers ("Kopersgegevens"), also the pick list of a buyer.
#include "masterdata/forms/masterlijstvenster.h"

namespace masterdata {

class TFKopers : public TMasterLijstVenster {
    Q_OBJECT
public:
    explicit TFKopers(QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;
};

} // namespace masterdata
