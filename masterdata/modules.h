#pragma once
// The modules the master-data installer and the layers above it are handed:
// the central ones with the code-list module.
#include "core/shell/modules.h"

namespace masterdata {

class TDM_VBN;

struct Modules : core::Modules {
    TDM_VBN &vbn;
};

} // namespace masterdata
