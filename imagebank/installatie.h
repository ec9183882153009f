#pragma once
// What the image bank adds to the main window and to the windows of the
// subsystems below it: its menu items, its windows (core/shell/beeldbankvensters.h)
// and the product form's picture check.
namespace core {
class Shell;
}
namespace deliverynotes {
struct Modules;
}

namespace imagebank {

// The windows work on the photo book of `dm` of `modules`, name products from
// the code lists of `vbn` and work on the current note of `eab`.
void installeer(core::Shell &shell, const deliverynotes::Modules &modules);

} // namespace imagebank
