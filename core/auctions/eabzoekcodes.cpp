/*
 * Derives the search codes from a barcode: the grid barcode forms first, the letter form last, or
 * nothing when an Aalsmeer number is unusable.
 */
#include "core/auctions/eabzoekcodes.h"

#include "core/helpers/tekst.h"

namespace core {

std::optional<std::vector<EABZoekcode>> EABZoekcodes(const QString &barcode, TVeiling veiling)
{
    QString code = barcode;
    QString zonderNullen; // Aalsmeer: the number as older notes stored it
    if (veiling == TVeiling::Aalsmeer) {
        const QString cijfers = barcode.left(barcode.size() - 1); // without the check character
        if (!IsNumeriek(cijfers) || cijfers.size() > 6)
            return std::nullopt;
        const int nummer = cijfers.toInt();
        code = IntToStrNullen(nummer, 5);
        // Barcode 0012347 gives number 1234, so code becomes 01234 and the unpadded 1234 is tried
        // after it; number 12345 has one form.
        zonderNullen = QString::number(nummer);
    } else if (veiling == TVeiling::FloraHolland) {
        code = barcode.left(6);
    }
    std::vector<EABZoekcode> codes{{true, code}};
    if (!zonderNullen.isEmpty() && zonderNullen != code)
        codes.push_back({true, zonderNullen});
    codes.push_back({false, code});
    return codes;
}

} // namespace core
