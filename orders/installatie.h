#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
}

namespace orders {

void installeer(core::Shell &shell);
// "Opbrengsten" and "Opbrengstgegevens opnieuw inlezen..." of the main menu.
void installeerOverzichten(core::Shell &shell);
// The "Edit Layouts..." items of the order prints.
void installeerLayouts(core::Shell &shell);

} // namespace orders
