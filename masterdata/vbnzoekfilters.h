#pragma once
// The filters the VBN search dialogs put on the code-list module's company and
// location sets: by company role and by location type.
#include "core/utype.h"

#include <QString>

namespace masterdata {

// "BEDRIJFSROL='B' " for a role; empty (no filter) for sbAlle.
QString BedrijfsrolFilter(core::TSoortBedrijf soort);

// "LOCATIETYPE=1" for a type above 0; empty (no filter) for 0, "[alle]".
QString LocatietypeFilter(int locatietype);

} // namespace masterdata
