/*
 * Derives from the stored columns whether a line is locked and in which colour its answer shows;
 * the functions keep no state.
 */
#include "orders/orders/orderresponsacties.h"

#include "orders/orders/ordertekst.h"
#include "platform/dataset/dataset.h"

namespace orders {

bool StatusVergrendeld(const QString &responseVerstuurd)
{
    return responseVerstuurd.trimmed() == QStringLiteral("J");
}

std::optional<core::Kleur> ResponsKleur(const QVariant &status)
{
    if (status.isNull() || !status.isValid())
        return std::nullopt;
    // Colour values carry red in the lowest byte and blue in the highest, so 0x0000FF is red.
    switch (status.toInt()) {
    case RespOpen: return core::KleurWit;
    case RespAkkoord:
    case RespOnbepaald: return core::Kleur(0x00FF00);  // lime
    case RespTegenvoorstel: return core::Kleur(0x0080FF); // orange: red 255, green 128
    case RespGeannuleerd: return core::Kleur(0x0000FF); // red
    case RespAkkoordNaOverleg: return core::Kleur(0x008000); // green
    default: return std::nullopt;
    }
}

} // namespace orders
