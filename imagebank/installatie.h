#pragma once
// What the image bank adds to the main window and to the windows of the
// subsystems below it: its menu items, its windows (core/shell/beeldbankvensters.h)
// and the product form's picture check.
namespace core {
class Shell;
}

namespace imagebank {

struct Modules;
class Partijvensters;

// The windows work on the storage `beeldbank` of `modules` and name products
// from the code lists of `vbn`; those on a lot of a delivery note are
// `partijen` (none: they open nothing).
void installeer(core::Shell &shell, const Modules &modules, Partijvensters *partijen);

} // namespace imagebank
