#pragma once
// Editor actions that bring a lot in from elsewhere or show what hangs off
// it: an order line added as a lot ("Bestelling") and the text of the lot
// grid's column "Extra Sorteerkenmerken".
#include "core/shell/shell.h"
#include "platform/actions/dialogs.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class Aanvoerbrief;
class NotaKarren;

// The editor's "Bestelling" (BestellingAlsPartij, walked by the window)
// adds the chosen order line as a lot to the open note. Before it, header
// and lot edits not yet posted are posted: adding the line reads the note
// again.
void BestellingAlsPartijVoorbereiden(Aanvoerbrief &brief);
// After the line was added (with the note's own auction, site and kinds; no
// new letter; lines not agreed refused): takes the line's buyer into a note
// without one and gives the lots their letters again (the new one
// included); the window then saves the note (asking the container question
// where it applies). The line is linked to the note (ORDERS_ITEMS.EAB); it
// is accepted (RESP_STATUS 5) only when the note is made.
void BestellingAlsPartijAfronden(platform::Dialogs &dlg, masterdata::TDM_VBN &vbn, Aanvoerbrief &brief, NotaKarren &karren,
                                 const core::GekozenBestelling &keuze);

// Lot column 27 "Extra Sorteerkenmerken" of every lot of note `eab` that has
// extra sort codes, read at once: lot number → "[5] S20:040, " for each code,
// in position order.
QHash<int, QString> ExtraSorteerkenmerkenTeksten(const QSqlDatabase &db, int eab);
// Lot column 45 "Snijbloem" of every lot of note `eab` whose product exists:
// lot number → the product's cut-flower flag ('J'/'N').
QHash<int, QString> SnijbloemenVanNota(const QSqlDatabase &db, int eab);

} // namespace deliverynotes
