#include "deliverynotes/forms/printing/afdrukoordeel.h"

#include "platform/actions/dialogs.h"

namespace deliverynotes {

using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

namespace {

// Asks `vraag`, when the step returned one; true when the grower goes on.
bool doorgaan(platform::Dialogs &dlg, const std::optional<AfdrukVraag> &vraag)
{
    return !vraag || dlg.ask(vraag->tekst, vraag->knoppen, vraag->icoon, vraag->standaard) == vraag->doorgaan;
}

Afdrukroute::Uitkomst maken(platform::Dialogs &dlg, Afdrukroute &route)
{
    if (!doorgaan(dlg, route.VoorMaken()))
        return Afdrukroute::Uitkomst::Gestopt;
    return route.AfdrukGoed(dlg);
}

} // namespace

Afdrukroute::Uitkomst AfdrukrouteVolgen(platform::Dialogs &dlg, Afdrukroute &route, AfdrukModus modus,
                                        const AfdrukInstellingen &instellingen, const BriefBestemming &bestemming)
{
    if (!doorgaan(dlg, route.Voorbereiden()) || !doorgaan(dlg, route.Controleren()))
        return Afdrukroute::Uitkomst::Gestopt;
    const Afdrukroute::Uitkomst uitkomst = route.Afdrukken(dlg, modus, instellingen, bestemming);
    if (uitkomst == Afdrukroute::Uitkomst::Handgeschreven)
        return maken(dlg, route);
    if (uitkomst != Afdrukroute::Uitkomst::Afgedrukt)
        return uitkomst;
    if (dlg.ask(VraagCorrectAfgedrukt, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes) == Answer::Yes)
        return maken(dlg, route);
    // Moving the counter on is the default.
    const bool ophogen = dlg.ask(VraagBarcodeOphogen, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes) == Answer::Yes;
    return route.AfdrukFout(dlg, ophogen);
}

} // namespace deliverynotes
