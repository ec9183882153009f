#pragma once
// The grower's containers (FUSTEN) and the VBN container list they are tied to.
#include "platform/dataset.h"

namespace masterdata {

// Looks the current container's KODE up as FUSTCODE in the VBN containers
// (`vbnFusten`, as the code-list module's cdsFustInfo) and, when found, copies
// description, size (height "x" width) and material into the row, putting it
// in edit state when needed. False (the row unchanged) when the code is not a
// VBN container code.
bool FustOvernemenUitVBN(platform::Dataset &fusten, platform::Dataset &vbnFusten);

} // namespace masterdata
