#pragma once
// The maintenance actions of the result overviews that work on the whole
// result tables, not on the shown selection: fill missing product
// descriptions, copy the auctions' day statistics into the lots, wipe all
// results, recompute the lots' totals, remove duplicated lots, delete one
// lot. Each asks its questions and tells its outcome through the `dlg` its
// caller passes, and runs in one transaction: a failing statement throws
// with the database's reason and nothing of the action stays (the action
// guard shows the reason). The ones that change the lots announce it once
// they are kept, so that the open lists of results and notes follow.
#include <QString>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
}

namespace orders {

// The number of lots that got a description (from the delivery notes, else
// the code-list name from `vbn`).
int OmschrijvingenVullen(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg);
// False when the grower did not confirm.
bool DagstaatKoppelen(core::TDM &dm, platform::Dialogs &dlg);
// True when the tables were emptied.
bool AllePartijenVerwijderen(core::TDM &dm, platform::Dialogs &dlg);
// Recomputes every lot's containers, pieces, amount and average price from
// its transactions.
void GemiddeldenHerberekenen(core::TDM &dm);
// Deletes the older copies of every lot stored more than once (one per
// barcode, date and auction, per run) once the grower agrees through `dlg`.
// Returns what the grower reads afterwards: that none were found, or which
// were deleted; empty when he declined.
QString DubbeleBarcodesCorrigeren(core::TDM &dm, platform::Dialogs &dlg);
// Deletes the lot with its transactions and features after
// "Partij <barcode> verwijderen ?". True when deleted.
bool PartijVerwijderen(core::TDM &dm, platform::Dialogs &dlg, int nummer, const QString &barcode);

} // namespace orders
