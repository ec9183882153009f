#pragma once
// Deleting a delivery note or one of its lots together with every row that
// hangs on it, in one transaction, so that no lot, sort code, picture,
// trolley, letter or link is left behind without its note or lot. The tables
// have no foreign keys: the program keeps them whole itself.

namespace deliverynotes {

// The note and its lots (with their sort codes, pictures and letter links),
// trolleys, letters, trolley-letter links and sample-trolley pictures.
void VerwijderEAB(int eab);

// The rows of a lot: its sort codes, pictures and letter links. The lot row
// itself is the caller's (the lot grid deletes it through its dataset).
void VerwijderPartijRijen(int partij);

} // namespace deliverynotes
