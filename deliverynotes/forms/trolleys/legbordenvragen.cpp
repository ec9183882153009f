/*
 * Carries out the shelves rule: LegbordenActieVoor decides between doing nothing, asking and
 * setting, and the shelves are set only when no question is needed or it is answered with yes.
 */
#include "deliverynotes/forms/trolleys/legbordenvragen.h"

#include "deliverynotes/trolleys/legbordenregel.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

void LegbordenVanProduct(platform::Dialogs &dlg, NotaKarren &karren, int legborden)
{
    switch (LegbordenActieVoor(karren, legborden)) {
    case LegbordenActie::Niets:
        return;
    case LegbordenActie::Vragen:
        if (dlg.ask(LegbordenVraag(karren, legborden), platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        break;
    case LegbordenActie::Zetten:
        break;
    }
    LegbordenZetten(karren, legborden);
}

bool LegbordenNaVerwijderen(platform::Dialogs &dlg, NotaKarren &karren, platform::Dataset &partijen)
{
    const std::optional<int> legborden = LegbordenVanLaatstePartij(karren, partijen);
    if (!legborden)
        return false;
    // The value is compared before and after, because the rule may do nothing or the user may
    // refuse.
    const int voor = karren.telling.legbordenPerKar;
    LegbordenVanProduct(dlg, karren, *legborden);
    return karren.telling.legbordenPerKar != voor;
}

} // namespace deliverynotes
