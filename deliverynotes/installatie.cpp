#include "deliverynotes/installatie.h"

#include "core/shell.h"

namespace deliverynotes {

void installeer(core::Shell &)
{
    // The note buttons and the note list are the main window's own: it opens
    // the editor (TfrmAanvoerbrief) itself with the page's choices.
}

} // namespace deliverynotes
