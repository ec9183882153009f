#pragma once
// What the delivery-note subsystem adds to the main window: the note buttons
// of the delivery-note page open the editor on a new note.
namespace core {
class Shell;
}

namespace deliverynotes {

void installeer(core::Shell &shell);

} // namespace deliverynotes
