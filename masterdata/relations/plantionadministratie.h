#pragma once
// The Plantion administration numbers of the buyers, transport companies and
// locations, taken from the code lists' company table by each row's own
// FloraHolland administration number.
#include "core/database/dm.h"

namespace masterdata {

class TDM_VBN;

// When the current buyer has no PLANTION_ADM_NR (empty or 0), every row of
// KOPERS, TRANSPORT and LOCATIES gets the PLANTION_ADMINNR of the company
// whose FH_ADMINNR is its FH_ADM_NR (0 when the code lists know none),
// written where it differs; the datasets are read again. Nothing happens without buyers or without an open code-list
// database.
void PlantionAdministratienummersAanvullen(core::TDM &dm, TDM_VBN &vbn);

} // namespace masterdata
