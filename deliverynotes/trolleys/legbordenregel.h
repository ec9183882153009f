#pragma once
// The shelves rule: a product with a number of shelves (LEGBORDEN) taken
// into a lot sets the shelves per trolley, at once on a note that has no
// plates yet, after asking on one that has.
namespace platform {
class Dataset;
class Dialogs;
}

namespace deliverynotes {

class NotaKarren;

enum class LegbordenActie { Niets, Zetten, Vragen };

// `karren`: the note's trolleys; `totaalLegborden`: its shelves so far.
LegbordenActie LegbordenRegel(int karren, int totaalLegborden, int legborden);

// Runs the rule on the note's trolleys with "Aantal legborden aanpassen ? (%d x %d) ".
void LegbordenVanProduct(platform::Dialogs &dlg, NotaKarren &karren, int legborden);

// After a lot was deleted the product of the last lot left (`partijen`, the
// note's lots) decides the shelves again. True when the shelves per trolley
// changed.
bool LegbordenNaVerwijderen(platform::Dialogs &dlg, NotaKarren &karren, platform::Dataset &partijen);

} // namespace deliverynotes
