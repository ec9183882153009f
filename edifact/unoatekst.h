#pragma once
// How texts become data elements of the interchanges that declare syntax
// level A (UNOA: capitals, digits, blank and a few marks only): the delivery
// note, the clock transactions, the order response and the deletion and
// correction messages made from a note. Every typed text passes through EdiWaarde,
// so that no byte outside that level is written and a typed ' + : or ? never
// changes the structure of the interchange.
#include <QString>

#include <optional>

namespace edifact {

// The text folded into syntax level A: upper case, accents dropped (é -> E),
// letters without a decomposition in their usual Latin spelling (Œ -> OE,
// Æ -> AE, ß -> SS, ł -> L, Ø -> O), CR, LF and any other character outside
// the level (€, an emoji) written as one blank.
QString NaarUNOA(const QString &tekst);

// NaarUNOA, then the release character "?" before each ' + : and ?
// (EscapeEdifact): the one form in which every writer puts a text into a
// data element, folded before it is escaped so that no character becomes a
// release character on the way to the file.
QString EdiWaarde(const QString &tekst);

// Upper case, only A to Z, 0 to 9 and blanks kept (accented letters folded
// to their plain letter first).
QString KeepAlphanumericUpper(const QString &tekst);

// The additional product text of FTX+ACB from its escaped form: longer than
// 70 characters and without ":" it becomes two components, the first 70
// characters and up to 140 more; the cuts never separate a release character
// from the character it releases. `teLang` is set when the result is longer
// than 140 characters.
QString SplitsProducttekst(const QString &escaped, bool &teLang);

// An amount in euros as thousandths, rounded to the nearest whole number.
qint64 InDuizendsten(double euro);

} // namespace edifact
