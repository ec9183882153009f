#pragma once
// The maintenance actions of the result overviews as the window walks them:
// each asks here first, and the action (overzichtacties.h) goes on only
// after the grower agreed.
#include "orders/results/overzichtacties.h"

namespace orders {

// After "OK" to the question; false when the grower did not confirm.
bool DagstaatKoppelen(core::TDM &dm, platform::Dialogs &dlg);
// After "Ja" and "OK" to the two questions; true when the tables were emptied.
bool AllePartijenVerwijderen(core::TDM &dm, platform::Dialogs &dlg);
// After "Ja" to the question naming the duplicated barcodes. Returns what
// the grower reads afterwards: that none were found, or which were deleted;
// empty when he declined.
QString DubbeleBarcodesCorrigeren(core::TDM &dm, platform::Dialogs &dlg);
// After "Partij <barcode> verwijderen ?"; true when deleted.
bool PartijVerwijderen(core::TDM &dm, platform::Dialogs &dlg, int nummer, const QString &barcode);

} // namespace orders
