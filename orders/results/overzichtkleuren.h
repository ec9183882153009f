#pragma once
// The cell colours of the overview grids: a lot with an unprocessed
// correction is red throughout, a lot marked corrected is pale; the auction
// site, the difference from the auction's average and the column groups
// colour the rest. The text colour follows the background's brightness.
#include "core/settings/kleuren.h"

#include <QString>

#include <optional>

namespace orders {

struct CelOpmaak {
    std::optional<core::Kleur> achtergrond; // none: the grid's own
    bool cursief = false;
    // The readable text colour on the background (none without one).
    std::optional<core::Kleur> tekstkleur() const;
};

inline constexpr core::Kleur KleurGecorrigeerd = core::RGBNaarKleur(253, 254, 237);
inline constexpr core::Kleur KleurRood = core::RGBNaarKleur(255, 0, 0);
inline constexpr core::Kleur KleurLimoen = core::RGBNaarKleur(0, 255, 0);

// A cell of a lot grid: the column, the lot's GECORRIGEERD and
// TRANSACTIE_VEILING texts, its difference and the auction's average price.
CelOpmaak PartijCel(const QString &veld, const QString &gecorrigeerd, const QString &transactieVeiling, double verschil,
                    double veilingGemprijs);
// A cell of a transaction grid; `veilingGemprijs` empty when the lot has none.
CelOpmaak TransactieCel(const QString &veld, double verschil, std::optional<double> veilingGemprijs);

} // namespace orders
