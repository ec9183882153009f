#pragma once
// The print road as the window walks it: the questions the road returns and
// the grower's verdict on the paper are asked here, each answer deciding
// whether the road goes on.
#include "deliverynotes/printing/afdrukroute.h"

namespace platform {
class Dialogs;
}

namespace deliverynotes {

// Walks `route` in `modus`: asks each question its steps return, prints,
// and after a print (Afgedrukt) asks "Is de brief correct afgedrukt ?" and,
// when it is not, "Barcode ophogen ?". Returns what the road did; Gestopt
// when the grower stopped at a question.
Afdrukroute::Uitkomst AfdrukrouteVolgen(platform::Dialogs &dlg, Afdrukroute &route, AfdrukModus modus,
                                        const AfdrukInstellingen &instellingen, const BriefBestemming &bestemming);

} // namespace deliverynotes
