#pragma once
// The EKT page's "EAB" on transaction `ekt`: the user marks the transactions
// of that grower, day and auction and the supply kind, then one note is made
// from the marked ones. The caller opens the note in the editor and refreshes
// the EKT list.
class QWidget;

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

// The new note's NUMMER (made in `module`); 0 when cancelled or nothing was
// marked. `dialogs` asks and tells.
int MaakEABUitEKTMetDialoog(platform::Dialogs &dialogs, TDM_EAB &module, QWidget *eigenaar, int ekt);

} // namespace deliverynotes
