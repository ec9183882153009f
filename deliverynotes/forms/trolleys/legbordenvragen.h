#pragma once
// The shelves rule as the editor walks it: the window asks "Aantal
// legborden aanpassen ?" where the rule asks, and the shelves follow a "Ja".
namespace platform {
class Dataset;
class Dialogs;
}

namespace deliverynotes {

class NotaKarren;

// Runs the rule on the note's trolleys for a product of `legborden` shelves.
void LegbordenVanProduct(platform::Dialogs &dlg, NotaKarren &karren, int legborden);

// After a lot was deleted, the rule for the product of the last lot left
// (`partijen`, the note's lots). True when the shelves per trolley changed.
bool LegbordenNaVerwijderen(platform::Dialogs &dlg, NotaKarren &karren, platform::Dataset &partijen);

} // namespace deliverynotes
