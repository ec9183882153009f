#pragma once
// The order lines a delivery note may take as lots: accepted (5 or 24) or
// from the offer bank, and on no delivery note yet; with a buyer, only the
// lines of orders that have a "BY" party with that buyer's code.
#include "core/shell/shell.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
}

namespace orders {

// Fills `bestellingen` (on the main connection) with one row per line:
// ORDERNUMMER, ITEM, OMSCHRIJVING, PRODUCTCODE, AANTAL_BESTELD,
// AANTAL_BESTELD_EENHEID, PRIJS, AANTAL_TABLEAUS, TEKST, KOPER_ORDERNUMMER,
// BB_ORDERNUMMER, FUSTCODE, PRIJS_SPECIFICATIE, AFLEVERADRES_EAN, KWEKER_EAN,
// VEILING_EAN, KOPER_EAN, and the calculated buyer text Koper (from `vbn`). The buyer's
// code is bound, never pasted. A failing read is thrown and changes nothing.
void OpenBestellingen(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dataset &bestellingen, const QString &koperEan);

// The columns the choice shows of the opened `bestellingen`, in order, each
// with its title; the price shows as money and the order unit as its word
// (BestellingEenheidTekst).
QStringList BestellingKolommen(platform::Dataset &bestellingen);
// The order unit as the choice shows it: "plant" (1), "bos" (2), "fust"
// (3), "plaat" (4), "kar" (5), any other code unchanged. (The order texts'
// BesteleenheidTekst says "platen" for 4.)
QString BestellingEenheidTekst(const QString &code);

// The line the grower chose: the current row of `bestellingen`.
core::GekozenBestelling GekozenBestelling(const platform::Dataset &bestellingen);

} // namespace orders
