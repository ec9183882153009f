// The central module hands out its settings row through the typed reader,
// and reads it again for whoever changed it elsewhere.
#include "core/settings/instellingen.h"

#include "core/database/dm.h"

namespace core {

Instellingen TDM::instellingen() const
{
    return Instellingen(*cdsAlginst);
}

void TDM::InstellingenVerversen()
{
    DatasetVerversen(cdsAlginst);
}

} // namespace core
