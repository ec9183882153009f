// The central module hands out its settings row through the typed reader.
#include "core/settings/instellingen.h"

#include "core/database/dm.h"

namespace core {

Instellingen TDM::instellingen() const
{
    return Instellingen(*cdsAlginst);
}

} // namespace core
