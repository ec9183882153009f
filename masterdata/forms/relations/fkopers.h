#pragma once
// The list of buyers ("Kopersgegevens"), also the pick list of a buyer.
#include "masterdata/forms/tables/masterlijstvenster.h"

namespace masterdata {

class TDM_VBN;

class TFKopers : public TMasterLijstVenster {
    Q_OBJECT
public:
    TFKopers(core::TDM &dm, TDM_VBN &vbn, QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;

private:
    TDM_VBN &m_vbn;
};

} // namespace masterdata
