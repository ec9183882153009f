#pragma once
// The EKT page's "EAB" on transaction `ekt`: the user marks the transactions
// of that grower, day and auction and the supply kind, then one note is made
// from the marked ones. The caller opens the note in the editor and refreshes
// the EKT list.
class QWidget;

namespace deliverynotes {

// The new note's NUMMER; 0 when cancelled or nothing was marked.
int MaakEABUitEKTMetDialoog(QWidget *eigenaar, int ekt);

} // namespace deliverynotes
