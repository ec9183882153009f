#pragma once
// What the image bank adds to the main window and to the windows of the
// subsystems below it: its menu items and windows, and the image web service
// that the rest of the program reaches through core::beeldservice().
namespace core {
class Shell;
}

namespace imagebank {

void installeer(core::Shell &shell);

} // namespace imagebank
