#pragma once
// What the orders subsystem adds to the main window.
namespace core {
class Shell;
}

namespace orders {

void installeer(core::Shell &shell);

} // namespace orders
