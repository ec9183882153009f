#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
}

namespace deliverynotes {

struct Modules;

// The settings module `alg` of `modules` offers the grower's own numbers to
// the page and its windows.
void installeer(core::Shell &shell, const Modules &modules);

} // namespace deliverynotes
