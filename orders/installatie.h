#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

struct OrderModules;

// The pages, windows and menu items of `modules`, which live as long as the shell.
void installeer(core::Shell &shell, const OrderModules &modules);
// "Opbrengsten" and "Opbrengstgegevens opnieuw inlezen..." of the main menu,
// on the main database `dm` and the code lists of `vbn`.
void installeerOverzichten(core::Shell &shell, core::TDM &dm, masterdata::TDM_VBN &vbn);
// The "Edit Layouts..." items of the order prints.
void installeerLayouts(core::Shell &shell);

} // namespace orders
