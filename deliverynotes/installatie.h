#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
class TDMAlg;
}

namespace deliverynotes {

class TDM_EAB;

// `alg` offers the grower's own numbers to the page and its windows.
void installeer(core::Shell &shell, TDM_EAB &eab, core::TDMAlg &alg);

} // namespace deliverynotes
