#pragma once
// What the print road calls to make a note's electronic delivery note
// (EAB): the interchange text, its reference and the letter numbers it uses.
// Nothing is written or stored here: the print road stores the message, the
// note's DOCUMENT_ID and the used letter numbers in one transaction.
#include "deliverynotes/interchange/eabbericht.h"

namespace core {
class TDM;
}
namespace imagebank {
class Aanvoerbriefbeelden;
}

namespace deliverynotes {

// The only file kind: the EAB message.
inline constexpr int BESTANDSSOORT_EAB = 1;

// Makes the interchange of note `nummer`. A note that cannot be made stops
// the action with the reason (platform::ActieGestopt), which the guard at the
// action's end shows once; the composition's warnings come back with the
// message for the caller to show. `a4`: the letters were printed on A4 from
// the letter-number stock, so the PTY barcodes are among the letter numbers
// to mark as used too.
deliverynotes::EabBericht MakeEabFile(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int nummer, bool a4, int bestandsSoort, int beeldbankAccount);

} // namespace deliverynotes
