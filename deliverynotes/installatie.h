#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
}

namespace deliverynotes {

class TDM_EAB;

void installeer(core::Shell &shell, TDM_EAB &eab);

} // namespace deliverynotes
