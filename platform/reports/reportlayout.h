#pragma once
// The layout of a report page, read from a layout file: a readable JSON text
// (whatever its name ends in, e.g. "QXP_FH.rtm") that lists the page size and
// the elements, all positions and sizes in millimetres from the page's top
// left corner.
//
//   { "pagina": [210, 297],
//     "basis": "other.rtm",            optional: start from that layout
//     "elementen": [ { "naam": "lbNaam", "soort": "tekst", "x": 10, "y": 20,
//                      "b": 80, "h": 6, "punt": 11, "vet": true } ],
//     "banden": [ { "herhaal": ["A", "B", "C"], "stap": [0, 8],
//                   "elementen": [ { "naam": "lb_{r}_Volgnr", ... } ] } ],
//     "verberg": ["lbX"] }             optional: hide elements of the basis
//
// Element keys: naam, soort ("tekst", "lijn", "kader", "plaatje", "barcode",
// "qr"), x, y, b, h, tekst, tag (99: a fixed caption that is never emptied),
// punt (font size), vet, cursief, uitlijning ("links", "midden", "rechts"),
// meerregelig, zichtbaar, lijn (pen width in mm), vulling (a grey fill 0-255
// for boxes), groep (a name shared by elements that show and hide together),
// regio (a name shared by elements that move together), bestand (a picture
// next to the layout file), symbologie ("code39", "ean13", "code128"), smal
// (narrow bar in mm), verhouding (wide to narrow), tekstonder.
//
// A band repeats its elements once per key of "herhaal", moved by "stap" each
// time; "{r}" in a name or text stands for the key, "{i}" for its number
// counted from 1. A layout with a "basis" takes the basis's elements, then
// its own; its own "pagina" replaces the basis's.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace platform {

enum class ReportElementSoort { Tekst, Lijn, Kader, Plaatje, Barcode, QR };

struct ReportElement {
    QString naam;
    ReportElementSoort soort = ReportElementSoort::Tekst;
    QRectF mm;
    QString tekst;
    int tag = 0;
    double punt = 10.0;
    bool vet = false;
    bool cursief = false;
    Qt::Alignment uitlijning = Qt::AlignLeft | Qt::AlignVCenter;
    bool meerregelig = false;
    bool zichtbaar = true;
    double lijn = 0.3;
    int vulling = -1; // no fill
    QString groep;
    QString regio;
    QString bestand;
    QString symbologie = QStringLiteral("code39");
    double smal = 0.254;
    double verhouding = 3.0;
    bool tekstOnder = true;
};

class ReportLayoutFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReportLayout {
    QString bestand; // where it was read from
    QSizeF paginaMm{210.0, 297.0};
    std::vector<ReportElement> elementen;

    // Reads a layout file; a "basis" is looked for in the same folder first,
    // then in `reserveMap` (e.g. the built-in layouts). Throws ReportLayoutFout
    // when a file is missing or is not a layout.
    static ReportLayout Laad(const QString &bestand, const QString &reserveMap = {});
};

} // namespace platform
