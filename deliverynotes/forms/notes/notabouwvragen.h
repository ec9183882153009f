#pragma once
// The roads that build a note (a new note in the editor, the next note after
// a print, a note from order lines, one from clock transactions, an order
// line added as a lot in the editor) as the window walks them: before
// anything is written, the letters' preparation returns the input box for
// the auction's first letter code on a first run, and the lots' preparation
// the question about a product only the grower can tell as cut flower or
// plant; they are asked here, their answers handed back, and the road goes on.
#include "core/helpers/utype.h"
#include "core/shell/shell.h"
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "deliverynotes/notes/nieuweeab.h"

#include <vector>

namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
}

namespace deliverynotes {

class Aanvoerbrief;
class NotaKarren;
class TDM_EAB;

// Whether the letters of `veiling` are A4 letters; on a first run the
// auction's first letter code is asked and stored. A cancelled box stops the
// action (a made-up code would end up on paper).
bool BrievenVoorbereidenMetVraag(platform::Dialogs &dlg, TDM_EAB &module, core::TVeiling veiling);

// A new note of `keuze` (the editor's new note, the next note after a
// print): the first code of its auction is settled before the note exists,
// so that no empty note shows in the lists meanwhile and a cancel leaves
// none behind. A site of no known auction has no code to settle.
void EersteBarkodeVoorNieuweEAB(platform::Dialogs &dlg, TDM_EAB &module, const NieuweEABKeuze &keuze);

// "Maak EAB" from order lines: the first code settled, the lines prepared
// (NotaUitOrdersVoorbereiden) with their questions asked, then the note
// written (NotaUitOrdersSchrijven). Returns the note's NUMMER, 0 when none
// was made.
int MaakEABUitOrders(platform::Dialogs &dlg, TDM_EAB &module, const std::vector<TOrderregel> &regels, const TEABUitOrdersKeuze &keuze,
                     bool openToestaan);

// The EKT page's "EAB": the first code settled, the transactions prepared
// (NotaUitEKTVoorbereiden) with their questions asked, then the note written
// (NotaUitEKTSchrijven). Returns the note's NUMMER, 0 when none was made.
int MaakEABUitEKT(platform::Dialogs &dlg, TDM_EAB &module, const std::vector<int> &transacties, const TEABUitEKTKeuze &keuze);

// Adds order line `item` of `order` to note `eab` with the note's own
// auction, site, supply type, message type and carrier; no new letter, open
// lines refused (BestellingVoorNotaVoorbereiden, the product kind asked
// here, then EABBestellingen::BestellingToevoegen). A line that cannot be
// added stops the action with its one message; one the grower declines to
// write over another's change ends it silently.
void BestellingToevoegenAanNota(platform::Dialogs &dlg, TDM_EAB &module, int eab, int order, int item);

// The editor's "Bestelling": the chosen order line added as a lot to the
// open note (BestellingAlsPartijVoorbereiden, BestellingToevoegenAanNota,
// BestellingAlsPartijAfronden); the window then saves the note.
void BestellingAlsPartij(platform::Dialogs &dlg, masterdata::TDM_VBN &vbn, Aanvoerbrief &brief, NotaKarren &karren,
                         const core::GekozenBestelling &keuze);

} // namespace deliverynotes
