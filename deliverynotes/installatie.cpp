#include "deliverynotes/installatie.h"

#include "core/dm.h"
#include "core/shell.h"
#include "deliverynotes/forms/frmbriefnummers.h"

namespace deliverynotes {

// The note buttons and the note list are the main window's own: it opens the
// editor (TfrmAanvoerbrief) itself with the page's choices.
void installeer(core::Shell &shell)
{
    core::Shell *s = &shell;
    shell.menuActie(QStringLiteral("beheer.briefnummers"), [s] { s->ToonForm<TfrmBriefnummers>(core::DM->cdsBriefnummers); });
}

} // namespace deliverynotes
