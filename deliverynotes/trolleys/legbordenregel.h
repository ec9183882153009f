#pragma once
// The shelves rule: a product with a number of shelves (LEGBORDEN) taken
// into a lot sets the shelves per trolley, at once on a note that has no
// plates yet, after the window asked on one that has.
#include <QString>

#include <optional>

namespace platform {
class Dataset;
}

namespace deliverynotes {

class NotaKarren;

enum class LegbordenActie { Niets, Zetten, Vragen };

// `karren`: the note's trolleys; `totaalLegborden`: its shelves so far.
LegbordenActie LegbordenRegel(int karren, int totaalLegborden, int legborden);

// The rule on the note's trolleys for a product of `legborden` shelves.
LegbordenActie LegbordenActieVoor(const NotaKarren &karren, int legborden);
// What the window asks (Ja/Nee) when the rule says Vragen.
QString LegbordenVraag(const NotaKarren &karren, int legborden);
// Sets `legborden` shelves per trolley and computes the trolleys again.
void LegbordenZetten(NotaKarren &karren, int legborden);

// After a lot was deleted the product of the last lot left (`partijen`, the
// note's lots) decides the shelves again: its shelves; nothing without lots.
std::optional<int> LegbordenVanLaatstePartij(const NotaKarren &karren, platform::Dataset &partijen);

} // namespace deliverynotes
