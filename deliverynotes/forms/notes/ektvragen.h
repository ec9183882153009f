#pragma once
// The delivery-note page's "EKT" as the window walks it: the clock
// transactions of a sent note are made (again, after asking when the note
// had them) and sent when the grower says so.
namespace platform {
class Dialogs;
}

namespace deliverynotes {

class BerichtenVerzenden;

// True when they were mailed; a failure is told. A note without buyer or
// not sent yet stops the action with its message; a build that failed (and
// was told) stops it silently.
bool EKTAanmakenEnVersturen(platform::Dialogs &dlg, BerichtenVerzenden &verzenden, int eab);

} // namespace deliverynotes
