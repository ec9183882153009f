#pragma once
// The loadings: how many containers of which code go in a layer and how many
// layers on a trolley.
#include "masterdata/forms/tables/masterlijstvenster.h"

namespace masterdata {

class TDM_VBN;

class TfrmBelading : public TMasterLijstVenster {
    Q_OBJECT
public:
    TfrmBelading(core::TDM &dm, TDM_VBN &vbn, QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;

private:
    TDM_VBN &m_vbn;
};

} // namespace masterdata
