#pragma once
// The two roads from order lines to a delivery note: the main window's
// "Maak EAB" (one new note from all selected lines) and the editor's
// "Bestelling" (one line added to the note being edited).
#include "core/helpers/utype.h"
#include "deliverynotes/notes/dmeabbestelling.h"
#include "deliverynotes/notes/notavoorbereiding.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform {
class Dialogs;
class UitgesteldeMeldingen;
}

namespace deliverynotes {

class TDM_EAB;

struct TOrderregel {
    int order = 0;
    int item = 0;
    core::TTransportmiddel transport = core::TTransportmiddel::tmOnbepaald;
};

// A selected line as the dialog lists it.
struct TGekozenOrderregel {
    TOrderregel regel;
    QString orderTekst;
    QString productTekst;
};

struct TEABUitOrdersKeuze {
    core::TVeiling veiling = core::TVeiling::FloraHolland;
    core::TVestiging vestiging = core::TVestiging::vesNaaldwijk;
    core::TAanvoerType aanvoerType = core::TAanvoerType::atConnect_BDO;
    core::TBerichtType berichtType = core::TBerichtType::btConnect;
};

// Writes a note of the `aantal` lots prepared before, in one transaction:
// `partij` writes lot `i` to note `nota` (0: a new one) and returns the
// note's NUMMER, `karren` writes its trolleys and `brieven` letters; what that
// found is told once the transaction has ended. The note is open afterwards;
// returns its NUMMER, 0 without lots.
int SchrijfVoorbereideNota(platform::Dialogs &dlg, TDM_EAB &module, int brieven, std::size_t aantal,
                           const std::function<int(std::size_t i, int nota)> &partij,
                           const std::function<void(platform::UitgesteldeMeldingen &meldingen, int nota)> &karren);

// The lines of one note from `regels` in list order, read and checked with
// the questions asked (NotaVoorbereiding: the window asks a product kind
// only the grower can tell); nothing is written. A line that is not agreed
// aborts the action.
NotaVoorbereiding<TBestellingPartij> NotaUitOrdersVoorbereiden(TDM_EAB &module, const std::vector<TOrderregel> &regels,
                                                               const TEABUitOrdersKeuze &keuze, bool openToestaan);

// Writes the note of the lines `voorbereid` prepared, with its trolleys and
// letters (A4 ones with `a4`), once the letters' first code is settled
// (EABBarcodes::BrievenVoorbereiden, asked by the window: MaakEABUitOrders),
// all in one transaction; what writing found is told after it. Returns the
// note's NUMMER, 0 when every line was skipped.
int NotaUitOrdersSchrijven(platform::Dialogs &dlg, TDM_EAB &module, const NotaVoorbereiding<TBestellingPartij> &voorbereid, bool a4);

// Order line `item` of `order` read and checked for note `eab` (opened as
// the current note) with the note's own auction, site, supply type, message
// type and carrier; no new letter, open lines refused. Asks everything but a
// product kind only the grower can tell (left to the window) and writes
// nothing; the lot goes on with EABBestellingen::BestellingToevoegen. A line
// that cannot be added stops the action with its one message.
TBestellingPartij BestellingVoorNotaVoorbereiden(platform::Dialogs &dlg, TDM_EAB &module, int eab, int order, int item);

} // namespace deliverynotes
