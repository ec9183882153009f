#include "deliverynotes/forms/printing/afdrukoordeel.h"

#include "platform/actions/dialogs.h"

namespace deliverynotes {

using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

Afdrukroute::Uitkomst AfdrukOordeelVragen(platform::Dialogs &dlg, Afdrukroute &route, Afdrukroute::Uitkomst uitkomst)
{
    if (uitkomst != Afdrukroute::Uitkomst::Afgedrukt)
        return uitkomst;
    if (dlg.ask(VraagCorrectAfgedrukt, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes) == Answer::Yes)
        return route.AfdrukGoed(dlg);
    // Moving the counter on is the default.
    const bool ophogen = dlg.ask(VraagBarcodeOphogen, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes) == Answer::Yes;
    return route.AfdrukFout(dlg, ophogen);
}

} // namespace deliverynotes
