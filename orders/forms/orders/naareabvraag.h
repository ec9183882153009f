#pragma once
// The Orders page's "EAB" as the window walks it: one line that is on a
// note already goes onto a new note again only after the page's question.
#include "orders/orders/orderoverzicht.h"

#include <vector>

namespace platform {
class Dialogs;
}

namespace orders {

// The lines that go onto the new note (GekozenRegelsVoorEAB), asking
// NogmaalsNaarEABVraag first where it applies; none after "Nee".
std::vector<deliverynotes::TGekozenOrderregel> RegelsVoorEAB(platform::Dialogs &dlg, const std::vector<OverzichtRegel> &regels,
                                                             bool meerdere, bool openToegestaan);

} // namespace orders
