#pragma once
// Deleting received orders from the Orders page's menu. An order is deleted
// with every row that hangs on its number (its lines and their features,
// article numbers, parties, references, conditions and documents, as
// answered and as received), all in one transaction, so no line of a deleted
// order is left behind. Delivery notes made from an order keep their lots.
#include <optional>

namespace core {
class TDM;
}

namespace orders {

// Order `nummer`, or every order when none is given, in the database of `dm`.
void OrdersVerwijderen(core::TDM &dm, std::optional<int> nummer);

// The test menu's "verwijder lege ref": it reads the order numbers with an
// empty reference and changes nothing.
void LegeReferentiesZoeken(core::TDM &dm);

} // namespace orders
