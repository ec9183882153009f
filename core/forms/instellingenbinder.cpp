// A binder over the settings row (see instellingenbinder.h).
#include "core/forms/instellingenbinder.h"

#include "core/database/dm.h"
#include "platform/forms/databinder.h"

namespace core {

std::unique_ptr<platform::DataBinder> InstellingenBinder(TDM &dm, QObject *parent)
{
    return std::make_unique<platform::DataBinder>(dm.cdsAlginst, parent);
}

platform::DataBinder *NAWBinder(TDM &dm, QObject *parent)
{
    return new platform::DataBinder(dm.cdsNAW, parent);
}

} // namespace core
