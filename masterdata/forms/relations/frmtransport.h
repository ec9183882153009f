#pragma once
// The list of transport companies ("Tranportbedrijven/Transporteurs"), also
// the pick list of a transport company.
#include "masterdata/forms/tables/masterlijstvenster.h"

namespace masterdata {

class TDM_VBN;

class TfrmTransport : public TMasterLijstVenster {
    Q_OBJECT
public:
    // Also opened as a pick list from the delivery-note editor, which hands
    // the modules and the answerer one by one.
    TfrmTransport(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;

private:
    TDM_VBN &m_vbn;
};

} // namespace masterdata
