#pragma once
// The grower's containers ("Invoer Fustkode"), each tied to a VBN container code.
#include "masterdata/forms/tables/masterlijstvenster.h"

namespace masterdata {

class TDM_VBN;

class TFFusten : public TMasterLijstVenster {
    Q_OBJECT
public:
    TFFusten(core::TDM &dm, TDM_VBN &vbn, QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;

private:
    TDM_VBN &m_vbn;
};

} // namespace masterdata
