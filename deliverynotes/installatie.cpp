#include "deliverynotes/installatie.h"

#include "core/shell.h"

namespace deliverynotes {

// The note buttons, the note list and the letter-number stock are the main
// window's own: it opens the editor (TfrmAanvoerbrief) itself with the
// page's choices, and the letter-number window with its stock panel.
void installeer(core::Shell &)
{
}

} // namespace deliverynotes
