/*
 * Derives the header panels that apply from the auction, kind and carrier passed in, keeping no
 * state between calls.
 */
#include "deliverynotes/editor/koppanelen.h"

namespace deliverynotes {

using core::TVeiling;

KopPanelen KopPanelenVoor(const KopSituatie &s)
{
    KopPanelen p;
    const bool plantion = s.veiling == TVeiling::Plantion;
    p.veilgroep = s.klok || s.veiling == TVeiling::Aalsmeer || plantion;
    // Filled only without the auction group, so the two never apply together; a BDO note then
    // reads BLO, any other LOG.
    if (!p.veilgroep)
        p.distributie = s.bdo ? QStringLiteral("Buiten Logistiek Om (BLO)") : QStringLiteral("Logistiek FloraHolland (LOG)");
    p.kwaliteit = s.veiling == TVeiling::Aalsmeer;
    p.transport = !s.vandaagVoorMorgen;
    p.deenseContainer = s.deenseContainer && !s.vandaagVoorMorgen;
    p.connect = s.bemiddeld;
    p.leveringsvoorwaarden = !plantion;
    p.fiscaalVertegenwoordiger = !plantion;
    return p;
}

} // namespace deliverynotes
