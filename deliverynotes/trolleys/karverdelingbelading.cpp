/*
 * Walks through the containers group by group and counts them onto trolleys, using nothing but its
 * arguments. The current trolley, the last density and the flag for a new group carry over from
 * one group to the next. The result holds the trolley counts and at most one warning, the first
 * that arose.
 */
#include "deliverynotes/trolleys/karverdelingbelading.h"

#include <algorithm>

namespace deliverynotes {

TKarverdeling VerdeelFustenOverKarren(int karren, TBeladingen beladingen, const std::vector<TBeladingGroep> &groepen)
{
    TKarverdeling uit;
    uit.fusten.assign(std::max(karren, 0), 0);
    if (beladingen == TBeladingen::Geen)
        return uit;

    const bool meerdere = beladingen == TBeladingen::Meerdere;
    bool gewaarschuwd = false;
    // Later warnings are dropped, so an unknown density hides a later one about the number of
    // trolleys.
    const auto waarschuw = [&](const QString &tekst) {
        if (!gewaarschuwd)
            uit.waarschuwingen << tekst;
        gewaarschuwd = true;
    };
    int huidig = 0;
    bool nieuweGroep = false; // the next container opens a new trolley
    int vorigeOpKar = 0;
    for (int g = 0; g < int(groepen.size()); ++g) {
        const TBeladingGroep &groep = groepen[g];
        int opKar = groep.fustenOpKar;
        if (!groep.bekend) {
            waarschuw(QStringLiteral("Let op : beladingsdichtheid onbepaald: Controleer de beladingsgegevens!"));
            // An unknown density borrows the one before it; as first group it gets 0, so its
            // trolley never counts as full.
            opKar = vorigeOpKar;
        }
        vorigeOpKar = opKar;
        for (int f = 0; f < groep.fusten; ++f) {
            // With 2 planned trolleys and 5 containers at 2 per trolley, the fifth finds index 1
            // full, moves to index 2 and adds a trolley: {2, 2, 1}.
            const bool vol = huidig < int(uit.fusten.size()) && opKar > 0 && uit.fusten[huidig] >= opKar;
            const bool doorGroep = nieuweGroep && !vol;
            if (vol || nieuweGroep)
                ++huidig;
            nieuweGroep = false;
            if (huidig >= int(uit.fusten.size())) {
                uit.fusten.push_back(0);
                if (!meerdere)
                    waarschuw(QStringLiteral("Let op : aantal karren kan niet correct zijn. Controleer de beladingsgegevens!"));
                else if (doorGroep)
                    waarschuw(QStringLiteral("Let op : aantal karren kan mogelijk niet correct zijn vanwege verschillende beladingen. "
                                             "Controleer de beladingsgegevens!"));
                else
                    waarschuw(QStringLiteral("Let op : aantal karren kan (mogelijk) niet correct zijn vanwege verschillende beladingen. "
                                             "Controleer de beladingsgegevens!"));
                huidig = int(uit.fusten.size()) - 1;
            }
            ++uit.fusten[huidig];
        }
        // The size test covers a plan of 0 trolleys while nothing has been placed yet.
        if (meerdere && g + 1 < int(groepen.size()) && huidig < int(uit.fusten.size()) && uit.fusten[huidig] > 0)
            nieuweGroep = true;
    }
    return uit;
}

} // namespace deliverynotes
