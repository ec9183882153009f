#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
class TDMAlg;
}

namespace deliverynotes {

// `alg` offers the grower's own numbers to the page and its windows.
void installeer(core::Shell &shell, core::TDMAlg &alg);

} // namespace deliverynotes
