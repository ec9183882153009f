#pragma once
// What the products and master data add to the main window: the menu actions
// of the master tables, the calendar, the VBN code-list import, the
// information-code import (its window lives from start to end) and the
// product-feature synchronisation.
namespace core {
class Shell;
}

namespace masterdata {

struct Modules;

void installeer(core::Shell &shell, const Modules &modules);

} // namespace masterdata
