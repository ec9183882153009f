#pragma once
// The routines every reader of a received message uses to take values out of
// a segment line. They work on characters by position (1-based where a
// position is passed) and by counting separators, as the auctions' messages
// are read since long; they build no segment tree.
//
// A mask is matched as a subsequence: walking the line, each character equal
// to the next unmatched mask character consumes it ("+:" finds the first '+'
// and the first ':' after it). A character escaped by the release character
// '?' is data: it matches no mask character and ends no element, and the
// release characters themselves are not copied. The last character of a line
// (its terminator) is never part of an element. A stop character QChar(0)
// never matches: the copy runs to the end of the line.
//
// Nothing here throws or shows anything.
#include <QString>
#include <QStringView>

namespace messaging {

// The text after the mask up to the stop character; empty when the mask is not found.
QString ElementNaMasker(QStringView regel, QStringView masker, QChar stop);
// The same element without a copy when it holds no release character (the
// common case): a view into the line, else into `kopie`.
QStringView ElementNaMasker(QStringView regel, QStringView masker, QChar stop, QString &kopie);

// The whole number directly after the mask (every equal character counts,
// escaped or not); -2 when the mask is not found, `standaard` when no digits follow.
int GetalNaMasker(QStringView regel, QStringView masker, int standaard);

// ElementNaMasker read as a decimal number ("." and "," both decimal
// separators); `standaard` when it is not a number.
double BedragNaMasker(QStringView regel, QStringView masker, QChar stop, double standaard);

// A '-' or digit at `positie` and the digits after it; 0 when there is none.
int GetalVanafPositie(QStringView regel, int positie);

// The character at `positie` and the digits, ',' and '.' after it up to the
// stop character, as a decimal number; 0 when that is no number.
double BedragVanafPositie(QStringView regel, int positie, QChar stop);

// The characters from `positie` up to the stop character or the end of the
// line; release characters are dropped and the character they escape copied.
QString ElementVanafPositie(QStringView regel, int positie, QChar stop);

} // namespace messaging
