#pragma once
// The maintenance actions of the result overviews that work on the whole
// result tables, not on the shown selection: fill missing product
// descriptions, copy the auctions' day statistics into the lots, wipe all
// results, remove duplicated lots, delete one lot. Each asks its questions
// through the dialogs interface; a failing statement is logged and aborts
// the action silently (the rows done before it stay done).
#include <QString>

namespace orders {

void OmschrijvingenVullen();
// False when the grower did not confirm.
bool DagstaatKoppelen();
// True when the tables were emptied.
bool AllePartijenVerwijderen();
// True when lots were deleted (one per duplicated barcode per run).
bool DubbeleBarcodesCorrigeren();
// Deletes the lot row after "Partij <barcode> verwijderen ?"; its
// transactions and features stay. True when deleted.
bool PartijVerwijderen(int nummer, const QString &barcode);

} // namespace orders
