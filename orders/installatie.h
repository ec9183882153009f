#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
}

namespace orders {

void installeer(core::Shell &shell);
// Lets the delivery-note editor open the order selection and the order response.
void installeerEditorHaken();
// "Opbrengsten" and "Opbrengstgegevens opnieuw inlezen..." of the main menu.
void installeerOverzichten(core::Shell &shell);
// The "Edit Layouts..." items of the order prints.
void installeerLayouts(core::Shell &shell);

} // namespace orders
