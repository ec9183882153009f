#pragma once
// Where the letter barcode of a sale result is looked for among the delivery
// notes: each auction prints its own form of the barcode on the lot. The
// codes are tried in order, in the lots' grid barcodes (EAB_PARTIJEN
// BARCODE_IN_GRID) or in the letters (BRIEVEN BARCODE); the first note found counts.
#include "core/helpers/utype.h"

#include <QString>

#include <optional>
#include <vector>

namespace core {

struct EABZoekcode {
    bool inPartijen = true; // EAB_PARTIJEN.BARCODE_IN_GRID, else BRIEVEN.BARCODE
    QString code;
};

// Nothing when the barcode cannot be a letter of that auction (Aalsmeer: no
// number of at most six digits before the check character).
std::optional<std::vector<EABZoekcode>> EABZoekcodes(const QString &barcode, TVeiling veiling);

} // namespace core
