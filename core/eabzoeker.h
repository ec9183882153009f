#pragma once
// Finds the delivery note of a letter barcode. Its two look-ups (the lots'
// grid barcodes and the letters) are prepared when the finder is made, so a
// store that looks up every lot of a file prepares them once.
#include "core/utype.h"
#include "platform/sqlopdracht.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace core {

struct EABZoekcode;

class EABZoeker {
public:
    explicit EABZoeker(const QSqlDatabase &db);

    // The note whose letter carries `barcode`; -1 when the barcode cannot be
    // a letter of that auction, 0 when no note or no single one has it.
    // Several notes with the code: the newest note of that auction delivered
    // on or before `datum` (of one day the one made last); `meerdere` (when
    // given) is set when that choice was not unambiguous (another note of the
    // same day, or the chosen note never sent); the result is 0 when none fits.
    int zoek(const QString &barcode, TVeiling veiling, const QDateTime &datum = {}, bool *meerdere = nullptr);

private:
    struct Kandidaat {
        int eab = 0;
        bool bestaat = false;
        int veilingnummer = 0;
        QDate aanvoer;
        bool verzonden = false;
    };
    std::vector<Kandidaat> kandidaten(const EABZoekcode &zoek);

    platform::SqlOpdracht m_inPartijen;
    platform::SqlOpdracht m_inBrieven;
};

} // namespace core
