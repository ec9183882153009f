#pragma once
// The modules the image bank's windows and installer are handed: the central
// ones (the folders, the answerer) with the code-list module that names the
// products of a new picture, and the image bank's storage (the photo book
// and the accounts). What a window needs of a delivery note's lots reaches
// it through Partijvensters (imagebank/forms/partijvensters.h), never
// through the delivery-note module.
#include "masterdata/modules.h"

namespace imagebank {

class Beeldbank;

struct Modules : masterdata::Modules {
    Beeldbank &beeldbank;
};

} // namespace imagebank
