#pragma once
// The print road as the window walks it: the questions the road returns and
// the grower's verdict on the paper are asked here, each answer deciding
// whether the road goes on; likewise the new stack's letter code.
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/printing/briefcodebediening.h"

namespace platform {
class Dialogs;
}

namespace deliverynotes {

// Walks `route` in `modus`: asks each question its steps return (the first
// letter code's input box and the save's container question too), prints,
// and after a print (Afgedrukt) asks "Is de brief correct afgedrukt ?" and,
// when it is not, "Barcode ophogen ?". Returns what the road did; Gestopt
// when the grower stopped at a question.
Afdrukroute::Uitkomst AfdrukrouteVolgen(platform::Dialogs &dlg, Afdrukroute &route, AfdrukModus modus,
                                        const AfdrukInstellingen &instellingen, const BriefBestemming &bestemming);

// "Nieuwe stapel : briefnummer invoer...": asks the command's notice and
// the code from the current row `huidigeRegel` (1-based) on, and starts the
// stack with it; false when the grower cancelled a question. A row from which
// no stack can start, or a code the auction cannot have, stops the action
// with its message.
bool NieuweStapelInvoeren(platform::Dialogs &dlg, Aanvoerbrief &brief, NotaKarren &karren, int huidigeRegel);

} // namespace deliverynotes
