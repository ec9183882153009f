#pragma once
// The edit dialog of one transport company ("Transport (bedrijf)").
#include "masterdata/forms/tables/masterbewerkdialoog.h"

namespace masterdata {

class TfrmInvTransport : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    TfrmInvTransport(core::TDM &dm, Modus modus, QWidget *parent = nullptr);
};

} // namespace masterdata
