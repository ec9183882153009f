#pragma once
// A product's photo links (PRODUCT_BEELDEN): adding, replacing, removing and
// moving a linked picture, each in one transaction together with the
// product's summary FOTOCODES (core/database/fotocodes.h). The places (VOLGNR) of a
// product's links run 1..n without gaps after every change but a replace.
#include "core/database/beeldbankopslag.h"

#include <QList>

namespace core {
class TDM;
}

namespace masterdata {

enum class BeeldKoppeling {
    Gedaan,
    AlGekoppeld, // the picture is linked to the product already: nothing changed
    PastNiet,    // the summary would not fit its column: nothing changed (the caller tells core::FotocodesTeLangMelding())
};

// Links picture `beeld` to the product at the end, as a default picture.
BeeldKoppeling BeeldToevoegen(core::TDM &dm, int product, int beeld);
// The link at place `volgnr` takes picture `nieuwBeeld` instead of `beeld`;
// a link another workstation changed or removed since is refused
// (platform::RijGewijzigdElders).
BeeldKoppeling BeeldVervangen(core::TDM &dm, int product, int beeld, int volgnr, int nieuwBeeld);
// Removes the link read as `gelezen` and numbers the others 1..n in their
// order; a link another workstation moved or removed since is refused
// (platform::RijGewijzigdElders).
void BeeldVerwijderen(core::TDM &dm, int product, core::ProductBeeldPlaats gelezen);
// Numbers the links 1..n in their order, then swaps picture `beeld` with its
// neighbour `richting` places further (-1 up, +1 down) when there is one.
// Returns the picture's place afterwards. `gelezen` holds the links as the
// window showed them; when another workstation added, removed or moved one
// since, nothing moves and the first link that differs is refused
// (platform::RijGewijzigdElders).
int BeeldVerplaatsen(core::TDM &dm, int product, const QList<core::ProductBeeldPlaats> &gelezen, int beeld, int richting);

// Whether the linked picture is added by default to a new delivery note; a
// link another workstation removed since is refused (platform::RijGewijzigdElders).
void BeeldStandaardZetten(core::TDM &dm, int product, int beeld, bool standaard);

// The pictures of the product's links in place order.
QList<int> ProductBeelden(core::TDM &dm, int product);
// The product's links as stored now, in place order.
QList<core::ProductBeeldPlaats> ProductBeeldPlaatsen(core::TDM &dm, int product);

} // namespace masterdata
