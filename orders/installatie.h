#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
}

namespace orders {

struct OrderModules;

// The pages, windows and menu items of `modules`, which live as long as the shell.
void installeer(core::Shell &shell, const OrderModules &modules);
// "Opbrengsten" and "Opbrengstgegevens opnieuw inlezen..." of the main menu,
// on the main database and the code lists of `modules`.
void installeerOverzichten(core::Shell &shell, const OrderModules &modules);
// The "Edit Layouts..." items of the order prints.
void installeerLayouts(core::Shell &shell);

} // namespace orders
