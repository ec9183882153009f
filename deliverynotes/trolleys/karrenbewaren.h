#pragma once
// Writes a delivery note's trolleys, letters and the links between trolleys,
// letters and lots (`KarrenEnBrievenBewaren`): the note's old rows go and the
// new ones are written in one transaction, so a failure leaves the stored
// rows as they were. A letter whose barcode was printed before the rewrite
// stays printed (AFGEDRUKT and AFDRUKDATUM carried over): its paper is
// already on the trolley.
#include "deliverynotes/trolleys/karverdeling.h"
#include "platform/actions/dialogs.h"

namespace core {
class TDM;
}

namespace deliverynotes {

class TDM_EAB;

// The warnings of the letter division ("Ongeldige SoortKar…") go to `dlg` and
// the writing goes on. The letters' codes are taken for good in the same
// transaction (`EABBarcodes::BarcodesInnemen`, `a4` the note's A4 mode); what
// that finds is told after the transaction. The module's trolley and letter
// datasets are refreshed.
void KarrenEnBrievenBewaren(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, int nota, const std::vector<KarKolom> &karren,
                            const std::vector<PartijRegel> &partijen, const BriefKeuze &keuze, bool a4);

} // namespace deliverynotes
