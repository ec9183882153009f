#pragma once
// The information codes (INFOKODE) and their semicolon-separated import file:
// one code per line, `12;"Omschrijving"`, with an optional header line. The
// file is first read and compared with the table, line by line; the import
// then writes the rows that need it.
#include "masterdata/tables/masterlijst.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {
class TDM;
}

namespace masterdata {

// The information codes' list: the central module's INFOKODE by INFOCODE.
MasterLijstInhoud InfokodeLijst(core::TDM &dm);
// Re-reads the information codes (opens them when closed).
void InfokodesVerversen(core::TDM &dm);

inline const QString InfokodeKopregel = QStringLiteral("\"Infocode\";\"Omschrijving\"");
inline const QString InfokodeNieuw = QStringLiteral("NIEUW");
inline const QString InfokodeGewijzigd = QStringLiteral("GEWIJZIGD: OUDE WAARDE = ");
inline const QString InfokodeOngewijzigd = QStringLiteral("REEDS AANWEZIG EN ONGEWIJZIG");

struct Infokode {
    int code = 0;
    QString omschrijving;
};

// The code is the whole number before the first semicolon; the description
// runs from the second character after it up to, not including, the last
// character of the line (the surrounding quotes). nullopt when there is no
// number before a semicolon.
std::optional<Infokode> LeesInfokodeRegel(const QString &regel);

// One data line of the file: its code and description, or nothing when the
// line could not be read, and how it compares with the table.
struct InfokodeRij {
    std::optional<Infokode> infokode;
    QString status;
    std::optional<QString> opgeslagen; // the code's description in the table when compared; none: not there
};

struct InfokodeBestand {
    bool metKop = false;
    int totaal = 0; // the lines of the file, the header not counted
    int nieuw = 0;
    int gewijzigd = 0;
    QList<InfokodeRij> rijen; // the data lines read, in file order
};

// The lines of a text file (UTF-8, else Windows Latin-1); empty when it cannot
// be read.
QStringList LeesTekstbestand(const QString &pad);

// Reads the lines and compares each with the table through the central data
// module. An unreadable line asks `doorgaan` (with the line); false stops the
// reading there.
InfokodeBestand LeesInfokodes(core::TDM &dm, const QStringList &regels, const std::function<bool(const QString &regel)> &doorgaan);

enum class InfokodeImport { Vervangen, Bijwerken };

// Writes the rows into INFOKODE, all or nothing: "Vervangen" empties the table
// first and writes every row; "Bijwerken" writes the new and changed rows,
// each over what the comparison read: a code another workstation changed or
// added since refuses the import (platform::RijGewijzigdElders).
// Rows that could not be read are skipped. Returns the statements run. When a
// statement fails, everything is rolled back, the table is as it was, and the
// failure (already logged) passes on. Afterwards the central data module's
// information-code set is open and refreshed.
QStringList ImporteerInfokodes(core::TDM &dm, const QList<InfokodeRij> &rijen, InfokodeImport wijze);

} // namespace masterdata
