#pragma once
// Reads a delivery note from the main database into the plain copy that the
// EAB writer composes from: the note row, its trolleys with the barcode of
// each trolley's first letter, its lots with their sort and picture codes,
// the barcodes of its sample, collective and follow-lot letters, the delivery
// location of the address form, the country code and the image-bank EAN.
#include "deliverynotes/interchange/eabnotitie.h"

#include <optional>

namespace core {
class TDM;
}
namespace imagebank {
class Aanvoerbriefbeelden;
}

namespace deliverynotes {

// nullopt when no note has this number. The image-bank EAN comes from
// Beeldbank::Get_BeeldbankAccountEAN, which warns about an EAN that is not 13
// characters and stops the action for an unknown account.
std::optional<EabNotitie> LaadEabNotitie(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int nummer, int beeldbankAccount);

} // namespace deliverynotes
