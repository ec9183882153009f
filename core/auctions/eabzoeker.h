#pragma once
// Finds the delivery note of a letter barcode. All codes of a barcode (in the
// lots' grid barcodes and in the letters) are looked up in one statement,
// prepared once per shape of the code list, so a store that looks up every
// lot of a file prepares it once and asks once per lot.
#include "core/helpers/utype.h"
#include "platform/database/sqlopdracht.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <map>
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
    // The candidates of each code, in the order of the codes.
    std::vector<std::vector<Kandidaat>> kandidaten(const std::vector<EABZoekcode> &codes);

    QSqlDatabase m_db;
    std::map<QString, platform::SqlOpdracht> m_opdrachten; // by shape: "P" per grid code, "B" per letter code
};

} // namespace core
