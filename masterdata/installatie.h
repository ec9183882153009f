#pragma once
// What the products and master data add to the main window: the menu actions
// of the master tables, the calendar, the VBN code-list import, the
// information-code import (its window lives from start to end) and the
// product-feature synchronisation.
namespace core {
class Shell;
class TDM;
}

namespace masterdata {

class TDM_VBN;

void installeer(core::Shell &shell, core::TDM &dm, TDM_VBN &vbn);

} // namespace masterdata
