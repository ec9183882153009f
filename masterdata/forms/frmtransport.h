#pragma once
// The list of transport companies ("Tranportbedrijven/Transporteurs"), also
// the pick list of a transport company.
#include "masterdata/forms/masterlijstvenster.h"

namespace masterdata {

class TfrmTransport : public TMasterLijstVenster {
    Q_OBJECT
public:
    explicit TfrmTransport(QWidget *parent = nullptr);

protected:
    TMasterBewerkDialoog *maakBewerkDialoog(TMasterBewerkDialoog::Modus modus) override;
    QString verwijderVraag() const override;
};

} // namespace masterdata
