#pragma once
// The filters the VBN search dialogs put on the code-list module's company and
// location sets: by company role and by location type.
#include "core/helpers/utype.h"

#include <QString>

namespace masterdata {

// "BEDRIJFSROL='B' " for a role; empty (no filter) for sbAlle.
QString BedrijfsrolFilter(core::TSoortBedrijf soort);

// "LOCATIETYPE=1" for a type above 0; empty (no filter) for 0, "[alle]".
QString LocatietypeFilter(int locatietype);

// The kind filter of the VBN product pick: choice 0 is every kind (every
// plant kind in plant mode), 1 cut flowers (house plants in plant mode), and
// so on: "APPLICATION_ID=1", "( application_ID = 2 ) OR ( application_ID = 3 )".
QString ProductSoortFilter(bool planten, int keuze);

} // namespace masterdata
