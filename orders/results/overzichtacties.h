#pragma once
// The maintenance actions of the result overviews that work on the whole
// result tables, not on the shown selection: fill missing product
// descriptions, copy the auctions' day statistics into the lots, wipe all
// results, recompute the lots' totals, remove duplicated lots, delete one
// lot. The window asks first (overzichtvragen.h); each tells its outcome
// through the `dlg` its caller passes, and runs in one transaction: a failing statement throws
// with the database's reason and nothing of the action stays (the action
// guard shows the reason). The ones that change the lots announce it once
// they are kept, so that the open lists of results and notes follow.
#include <QString>

#include <optional>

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
// Copies the auctions' day statistics into the lots of their day and
// auction, and tells how many statement rows were linked.
void DagstaatGegevensKoppelen(core::TDM &dm, platform::Dialogs &dlg);
// Empties the result tables.
void AllePartijenLegen(core::TDM &dm);
// Recomputes every lot's containers, pieces, amount and average price from
// its transactions.
void GemiddeldenHerberekenen(core::TDM &dm);
// The question before the older copies of lots stored more than once go
// (Ja/Annuleren), naming their barcodes; nothing when there are none.
std::optional<QString> DubbeleBarcodesVraag(core::TDM &dm);
// Deletes the older copies of every lot stored more than once (one per
// barcode, date and auction, per run). Returns what the grower reads
// afterwards: that none were found, or which were deleted.
QString DubbeleBarcodesVerwijderen(core::TDM &dm);
// Deletes lot `nummer` with its transactions and features.
void PartijWissen(core::TDM &dm, int nummer);

} // namespace orders
