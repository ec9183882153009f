#pragma once
// The product conversions the product window and the menu start, with the
// question each asks before it runs: all products checked against the code
// list, the old sort codes moved into their table, the set-up blocks
// repaired. The conversions themselves ask nothing.
class QDate;

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

// After "Alle producten controleren op VBN Sorteerkenmerken ?" (Ja), applies
// the code list to every product for `datum` (AlleProduktenVBNControle).
void AlleProduktenControlerenOpVBN(core::TDM &dm, TDM_VBN &vbn, const QDate &datum, platform::Dialogs &vragen);

// The menu's sort-code conversion: where the old columns can rebuild the
// table, it first asks whether to empty it (Annuleren stops); then converts
// and tells the counts (DatabaseVersie::SorteerkodenOmzettenMetVerslag).
void SorteerkenmerkenOmzetten(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen);

// After the question, repairs the products' set-up block columns
// (OpstelblokkenConverteren) and tells when it is done.
void ConversieOpstelblokken(core::TDM &dm, platform::Dialogs &vragen);

} // namespace masterdata
