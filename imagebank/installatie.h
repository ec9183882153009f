#pragma once
// What the image bank adds to the main window and to the windows of the
// subsystems below it: its menu items, its windows (core/beeldbankvensters.h)
// and the product form's picture check.
namespace core {
class Shell;
}

namespace imagebank {

void installeer(core::Shell &shell);

} // namespace imagebank
