#pragma once
// The beginning of a received file, for a window that only shows it: never
// more than a few megabytes are read, whatever the file's size, so that
// choosing a large file costs neither memory nor time.
#include <QString>

namespace messaging {

struct Bestandsvoorbeeld {
    QString tekst;          // the part shown; a part on one line as one segment a line
    bool eenRegel = false;  // the part holds no line break: an interchange on one line
    bool ingekort = false;  // the file is larger than the part
    qint64 grootte = 0;     // the file's size in bytes
    bool geopend = false;   // the file could be read
};

// The most a viewer shows of one file.
inline constexpr qint64 kVoorbeeldGrens = 4 * 1024 * 1024;

Bestandsvoorbeeld LeesVoorbeeld(const QString &pad, qint64 grens = kVoorbeeldGrens);

// The line the viewer puts above a part of a larger file ("Alleen de eerste
// 4 MB van de 1,0 GB worden getoond").
QString IngekortTekst(const Bestandsvoorbeeld &voorbeeld, qint64 grens = kVoorbeeldGrens);

// The longest line a viewer lays out in one piece. A text view lays out a
// line whole, and a line of megabytes (a file without line breaks, or the
// NULs where a file has a hole) takes seconds; a longer line goes on on the
// next one, as a wrapped line would.
inline constexpr qsizetype kWeergaveRegel = 1000;

// What a viewer shows of `voorbeeld`: the line of IngekortTekst when the file
// is larger, then the text, no line longer than `regel` characters. Only for
// showing: the text itself stays as read.
QString Weergave(const Bestandsvoorbeeld &voorbeeld, qsizetype regel = kWeergaveRegel);

} // namespace messaging
