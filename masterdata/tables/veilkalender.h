#pragma once
// The auction calendar (VEILKALENDER): the days the auctions do not sell.
#include "masterdata/tables/masterlijst.h"

namespace core {
class TDM;
}

namespace masterdata {

// The calendar's list: the central module's VEILKALENDER, day and description.
MasterLijstInhoud VeilkalenderLijst(core::TDM &dm);

} // namespace masterdata
