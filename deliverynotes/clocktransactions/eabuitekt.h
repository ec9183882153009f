#pragma once
// The road from received clock transactions to one mediated-sale note: the
// EKT page's "EAB" action, after the transactions are chosen.
#include "core/helpers/utype.h"
#include "deliverynotes/notes/dmeabekt.h"
#include "deliverynotes/notes/notavoorbereiding.h"

#include <vector>

#include <QSqlDatabase>

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

struct TEABUitEKTKeuze {
    core::TVeiling veiling = core::TVeiling::FloraHolland;
    core::TVestiging vestiging = core::TVestiging::vesNaaldwijk;
    core::TAanvoerType aanvoerType = core::TAanvoerType::atConnect_BDO;
    core::TBerichtType berichtType = core::TBerichtType::btConnect;
};

// The invoice of clock transaction `ekt` (EKT NUMMER); 0 when it has none.
int FactuurVanEKT(const QSqlDatabase &db, int ekt);

// The lots of one new note from `transacties` (EKT NUMMER, in list order),
// read with the questions asked (NotaVoorbereiding: the window asks a
// product kind only the grower can tell); nothing is written.
NotaVoorbereiding<TEKTPartij> NotaUitEKTVoorbereiden(TDM_EAB &module, const std::vector<int> &transacties, const TEABUitEKTKeuze &keuze);

// Adds each transaction `voorbereid` prepared as a lot of the new note,
// links and marks every one of them, builds a trolley and a letter per
// commercial trolley, and takes the transactions off invoices that are not
// processed, once the letters' first code is settled and with A4 letters
// when `a4` (EABBarcodes::BrievenVoorbereiden, asked by the window:
// MaakEABUitEKT), all in one transaction; what writing found is told after
// it. Returns the note's NUMMER (0: none).
int NotaUitEKTSchrijven(platform::Dialogs &dlg, TDM_EAB &module, const NotaVoorbereiding<TEKTPartij> &voorbereid, bool a4);

} // namespace deliverynotes
