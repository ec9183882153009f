#pragma once
// What the reading of received messages adds to the main window: the inbox
// page "Postvak in" with the mail timer's round, the menu items that open
// the reading window or the FLOWAV viewer, or read the acknowledgements
// again, and the reading of message files named on the command line.
namespace core {
class Shell;
}
namespace deliverynotes {
struct Modules;
}

namespace messaging {

// The messages are read into `dm` of `modules` with the code lists of `vbn`;
// the FLOWAV viewer shows the notes of `eab`.
void installeer(core::Shell &shell, const deliverynotes::Modules &modules);

} // namespace messaging
