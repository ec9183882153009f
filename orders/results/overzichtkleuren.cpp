/*
 * Decides background and italics of one grid cell from the column name and a few values of its
 * row. The functions keep no state, so the order of their tests is the whole rule: an early return
 * or a later assignment settles which colour wins.
 */
#include "orders/results/overzichtkleuren.h"

#include "core/helpers/utype.h"
#include "orders/results/dmoverzichten.h"

namespace orders {

std::optional<core::Kleur> CelOpmaak::tekstkleur() const
{
    if (!achtergrond)
        return std::nullopt;
    return core::ContrastKleur(core::KleurNaarRGB(*achtergrond), 125);
}

CelOpmaak PartijCel(const QString &veld, const QString &gecorrigeerd, const QString &transactieVeiling, double verschil,
                    double veilingGemprijs)
{
    CelOpmaak cel;
    const QString mark = gecorrigeerd.trimmed();
    // Returning here keeps site, difference and group colours from covering the red.
    if (mark == u"N") {
        cel.achtergrond = KleurRood;
        return cel;
    }
    // Only a starting colour: a column rule below may replace it.
    if (mark == u"J")
        cel.achtergrond = KleurGecorrigeerd;
    if (veld == u"TRANSACTIE_VEILING") {
        bool getal = false;
        const int nummer = transactieVeiling.trimmed().toInt(&getal);
        if (getal)
            cel.achtergrond = core::VestigingToKleur(core::VeilingnummerToVestiging(nummer));
    } else if (veld == u"VERSCHIL") {
        // Differences within 0.001 either way, such as 0.0005, get no difference colour.
        if (veilingGemprijs == 0)
            cel.cursief = true;
        else if (verschil < -0.001)
            cel.achtergrond = KleurRood;
        else if (verschil > 0.001)
            cel.achtergrond = KleurLimoen;
    } else if (const auto kleur = GroepKleur(KolomGroep(OverzichtSoort::Partijen, veld))) {
        cel.achtergrond = kleur;
    }
    return cel;
}

CelOpmaak TransactieCel(const QString &veld, double verschil, std::optional<double> veilingGemprijs)
{
    CelOpmaak cel;
    if (veld == u"VERSCHIL") {
        // Without an average there is nothing to compare with, so the cell turns italic and
        // uncoloured.
        if (!veilingGemprijs || *veilingGemprijs == 0)
            cel.cursief = true;
        else if (verschil < -0.001)
            cel.achtergrond = KleurRood;
        else if (verschil > *veilingGemprijs)
            cel.achtergrond = KleurLimoen;
        return cel;
    }
    cel.achtergrond = GroepKleur(KolomGroep(OverzichtSoort::Transacties, veld));
    return cel;
}

} // namespace orders
