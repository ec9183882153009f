#pragma once
// What the print road calls to make a note's electronic delivery note
// (EAB): the interchange text, its reference and the letter numbers it uses.
// Nothing is written or stored here: the print road stores the message, the
// note's DOCUMENT_ID and the used letter numbers in one transaction.
#include "deliverynotes/interchange/eabbericht.h"
#include "platform/actions/dialogs.h"

#include <optional>

namespace core {
class TDM;
}

namespace deliverynotes {

// The only file kind: the EAB message.
inline constexpr int BESTANDSSOORT_EAB = 1;

// Makes the interchange of note `nummer`; nothing on any failure. The
// warnings of the composition and the reason of a failure are shown to the
// user; callers report their own error when nothing comes back. An action
// stopped on the way ends the caller's action too (its message is shown
// once, at the action's end). `a4`: the letters were printed on A4 from the
// letter-number stock, so the PTY barcodes are among the letter numbers to
// mark as used too.
std::optional<deliverynotes::EabBericht> MakeEabFile(platform::Dialogs &dlg, core::TDM &dm, int nummer, bool a4, int bestandsSoort, int beeldbankAccount);

} // namespace deliverynotes
