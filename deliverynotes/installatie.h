#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
}

namespace deliverynotes {

void installeer(core::Shell &shell);

} // namespace deliverynotes
