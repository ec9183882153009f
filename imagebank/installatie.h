#pragma once
// What the image bank adds to the main window and to the windows of the
// subsystems below it: its menu items, its windows (core/beeldbankvensters.h)
// and the product form's picture check.
namespace core {
class Shell;
}
namespace deliverynotes {
class TDM_EAB;
}

namespace imagebank {

// The windows work on the current note of `eab`.
void installeer(core::Shell &shell, deliverynotes::TDM_EAB &eab);

} // namespace imagebank
