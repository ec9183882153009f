#pragma once
// The editor's roads that stop for the grower, as the window walks them:
// saving (the container question), closing, a correction closed without a
// message, deleting a lot, cleaning the note, a new code in the product
// pick, the auction group of a lot's product, "Partijregel opslaan", a
// delivery location typed in and the photo codes of a lot. The editor's logic returns what it needs to know; the
// questions are asked here and the logic goes on with the answers.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/lots/partijfotocodes.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

namespace platform {
class Dialogs;
}

namespace deliverynotes {

// Saves the note; a note of more than 9999 containers asks first, and a
// "Nee" stops the action silently.
void BriefOpslaan(platform::Dialogs &dlg, Aanvoerbrief &brief);

// Whether the editor may close: a note not made yet that has lots asks
// "Wilt u de gegevens wel bewaren ?" (Annuleren keeps the editor open, Ja
// saves it); a note made for this editor and not kept is removed.
bool BriefMagSluiten(platform::Dialogs &dlg, Aanvoerbrief &brief);

// "Sluiten" of a correction: when no EAB message was made since the note
// opened, asks whether to make it now; `maakEAB` makes it (the
// "Handgeschreven" road, true when made; may be empty). False keeps the
// editor open.
bool CorrectieAfsluiten(platform::Dialogs &dlg, Aanvoerbrief &brief, const std::function<bool()> &maakEAB);

// Deletes the current lot, saving before and after it, and asking first
// unless `vragen` is false; false when nothing was deleted.
bool PartijVerwijderen(platform::Dialogs &dlg, Aanvoerbrief &brief, bool vragen = true);

// "Deze brief opschonen": after the question, empties the buyer, transport
// and locations and deletes every lot. False when not cleaned.
bool Opschonen(platform::Dialogs &dlg, Aanvoerbrief &brief);

// After a lot was filled from a product: whether the note takes the
// product's auction group, asked when it differs from the note's.
void OpstelblokVragen(platform::Dialogs &dlg, Aanvoerbrief &brief);

// The product pick's code: adds a lot for a known code (then the auction
// group question). An unknown one asks whether to add it to the product
// list; on "Ja" it lands in `nieuweKode` for "Partijregel opslaan". False
// when no lot was added.
bool PartijToevoegen(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &kode, QString *nieuweKode);

// "Partijregel opslaan" with code `kode`: an existing other product with
// that code is overwritten only after asking; nothing is stored when the
// grower declines.
Aanvoerbrief::Partijproduct PartijregelNaarProduct(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &kode, bool vanPartij);

// The delivery-location combo's text; a text that is no listed location
// asks whether to print it only. False when the grower said no.
bool AfleverlocatieIngevoerd(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &tekst);

// The photo codes of the lot of grid row `rij`: the note is saved first
// (BriefOpslaan) when that lot is being typed or not stored yet.
void BriefOpslaanVoorFotocodes(platform::Dialogs &dlg, Aanvoerbrief &brief, const PartijFotocodes &fotocodes, int rij);

// The photo-code column texts of `kolommen` (lot → text) after its validity
// questions, asked in the order met: "Ja" asks the new end with `vraagDatum`
// (from the day the validity counts from) and extends the picture, "Nee"
// takes the photo off its lot.
QHash<int, QString> FotokolommenVragen(platform::Dialogs &dlg, PartijFotocodes &fotocodes, Fotokolommen kolommen,
                                       const std::function<QDate(const QDate &)> &vraagDatum);

} // namespace deliverynotes
