#pragma once
// The current row of a list of the photo book's pictures with one product
// code (as imagebank::Beeldbank::ProductcodeBeeldenOpenen fills it) as a picture
// that can go with a lot.
#include "imagebank/storage/beeldbank.h"
#include "deliverynotes/lots/partijbeelden.h"

namespace platform {
class Dataset;
}

namespace deliverynotes {

// The list's current picture; an empty one when the list is closed or empty.
BoekBeeld HuidigBoekBeeld(const platform::Dataset &productcodes);

} // namespace deliverynotes
