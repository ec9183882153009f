#pragma once
// The main window's "Maak EAB" on the selected order lines: asks auction and
// site, then builds the note. The caller opens the note in the editor.
#include "deliverynotes/notes/eabuitorders.h"

#include <vector>

class QWidget;

namespace deliverynotes {

// The new note's NUMMER (made in `module`); 0 when the dialog was cancelled or
// no line was added. `dialogs` asks and tells.
int MaakEABUitOrdersMetDialoog(platform::Dialogs &dialogs, TDM_EAB &module, QWidget *eigenaar, const std::vector<TGekozenOrderregel> &regels, bool openToestaan);

} // namespace deliverynotes
