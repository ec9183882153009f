// Reading the per-user setting "VBN-Data naar RAM".
#include "masterdata/vbndatanaarram.h"

#include "platform/registrystate.h"

namespace masterdata {

bool LeesVBNDataNaarRAM()
{
    return platform::RegistryState::readBool(VBNDataNaarRAMSleutel, VBNDataNaarRAMNaam, false);
}

} // namespace masterdata
