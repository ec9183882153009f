/*
 * Works out the plate and trolley limits of a lot together with their hint texts, from the
 * arguments alone. Clock or Connect sets the base limits, a clock lot of large quantities then
 * gets a trolley limit that depends on the auction, and the carrier is looked at last so that its
 * hint replaces an earlier one.
 */
#include "deliverynotes/trolleys/karlimieten.h"

namespace deliverynotes {

KarLimieten KarLimietenVoor(bool klok, bool grotePartij, core::TVeiling veiling, int transportmiddel)
{
    constexpr int klokPlaten = 99, klokKarrenAalsmeer = 99, klokKarrenFloraHolland = 22;
    constexpr int connectPlaten = 9999, connectKarren = 200;
    KarLimieten l;
    if (klok) {
        l.maxLegborden = klokPlaten;
        l.legbordenHint = QStringLiteral("Het aantal maximaal toegestane platen/legborden per partij bij KLOK is %1 ").arg(klokPlaten);
        // A clock lot without large quantities keeps these 200 trolleys and an empty trolley hint.
        l.maxKarren = connectKarren;
        if (grotePartij && veiling == core::TVeiling::Aalsmeer) {
            l.maxKarren = klokKarrenAalsmeer;
            l.karrenHint = QStringLiteral("Bij Aalsmeer KLOK is het maximaal aantal karren %1 (bij Floraholland %2)")
                               .arg(klokKarrenAalsmeer)
                               .arg(klokKarrenFloraHolland);
        } else if (grotePartij) {
            l.maxKarren = klokKarrenFloraHolland;
            l.karrenHint = QStringLiteral("Bij FLoraholland KLOK is het maximaal aantal karren %1 (bij Aalsmeer %2)")
                               .arg(klokKarrenFloraHolland)
                               .arg(klokKarrenAalsmeer);
        }
    } else {
        l.maxLegborden = connectPlaten;
        l.legbordenHint = QStringLiteral("Het aantal maximaal toegestane platen/legborden per partij bij CONNECT is %1 ").arg(connectPlaten);
        l.maxKarren = connectKarren;
        l.karrenHint = QStringLiteral("Bij Connect is het maximaal aantal karren per partij %1 ").arg(connectKarren);
    }
    // Only the flag and the hint change here; maxKarren keeps its value, so a large Aalsmeer clock
    // lot without a carrier still returns 99.
    if (transportmiddel == 0) {
        l.karrenVast = true;
        l.karrenHint = QStringLiteral("Niet te wijzigen : transportmiddel = \"geen\"");
    }
    return l;
}

} // namespace deliverynotes
