#pragma once
// The list of buyers ("Kopersgegevens"), also the pick list of a buyer.
#include "masterdata/forms/tables/masterlijstvenster.h"

namespace masterdata {

class TDM_VBN;

class TFKopers : public TMasterLijstVenster {
    Q_OBJECT
public:
    // Also opened as a pick list from the delivery-note editor, which hands
    // the modules and the answerer one by one.
    TFKopers(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;

private:
    TDM_VBN &m_vbn;
};

} // namespace masterdata
