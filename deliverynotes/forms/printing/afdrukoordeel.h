#pragma once
// The grower's verdict on the paper of the print road: asked by the window
// once the road has printed, after it, and handed back to the road.
#include "deliverynotes/printing/afdrukroute.h"

namespace platform {
class Dialogs;
}

namespace deliverynotes {

// `uitkomst` is what Afdrukroute::Afdrukken returned. After a print
// (Afgedrukt) asks "Is de brief correct afgedrukt ?" and, when it is not,
// "Barcode ophogen ?", and returns what the road then did; any other
// outcome is returned as it is.
Afdrukroute::Uitkomst AfdrukOordeelVragen(platform::Dialogs &dlg, Afdrukroute &route, Afdrukroute::Uitkomst uitkomst);

} // namespace deliverynotes
