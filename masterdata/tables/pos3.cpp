// The third positive inspection codes (see pos3.h).
#include "masterdata/tables/pos3.h"

#include "core/database/dm.h"

namespace masterdata {

platform::Dataset &Pos3Keurcodes(core::TDM &dm)
{
    platform::Dataset &pos3 = *dm.cdsPOS3;
    if (!pos3.active())
        pos3.open();
    return pos3;
}

} // namespace masterdata
