#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
}

namespace deliverynotes {
class TDM_EAB;
}

namespace orders {

// The pages make and open delivery notes in `notas`.
void installeer(core::Shell &shell, deliverynotes::TDM_EAB &notas);
// "Opbrengsten" and "Opbrengstgegevens opnieuw inlezen..." of the main menu.
void installeerOverzichten(core::Shell &shell);
// The "Edit Layouts..." items of the order prints.
void installeerLayouts(core::Shell &shell);

} // namespace orders
