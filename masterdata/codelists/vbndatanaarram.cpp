// Reading the per-user setting "VBN-Data naar RAM".
#include "masterdata/codelists/vbndatanaarram.h"

#include "platform/system/registrystate.h"

namespace masterdata {

bool LeesVBNDataNaarRAM()
{
    return platform::RegistryState::readBool(VBNDataNaarRAMSleutel, VBNDataNaarRAMNaam, false);
}

} // namespace masterdata
