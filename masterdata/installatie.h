#pragma once
// What the products and master data add to the main window: the menu actions
// of the master tables, the calendar, the information-code import and the
// product-feature synchronisation, and the code-list side of the schema
// upgrade's conversions.
namespace core {
class Shell;
}

namespace masterdata {

void installeer(core::Shell &shell);

} // namespace masterdata
