#pragma once
// Checking a photo-book picture against the auction's image bank, through the
// image bank's windows that the product form was given.
namespace core {
class Beeldbankvensters;
class TDM;
}

namespace platform {
class Dialogs;
}

namespace masterdata {

// Checks picture `beeld` at the image bank and stores the status on its
// photo-book row; "Beeld niet gevonden in Tulvermark Fotoboek" (through
// `vragen`) when the picture is not in the photo book.
void BeeldControleren(core::TDM &dm, core::Beeldbankvensters &beeldbank, int beeld, platform::Dialogs &vragen);

} // namespace masterdata
