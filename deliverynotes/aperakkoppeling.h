#pragma once
// The note side of the auctions' acknowledgements (APERAK): which delivery
// note an acknowledgement answers, and the link of every stored
// acknowledgement to its note with the note's acknowledgement status. Plain
// functions over the tables of the main database.
#include <QDateTime>
#include <QString>

namespace deliverynotes {

// The note whose DOCUMENT_ID is the acknowledgement's source document; else
// the note whose lot or letter carries its lot reference, read as a
// FloraHolland and then as an Aalsmeer barcode; of several such notes the
// nearest sent one not after `datum` (the acknowledged note's date). 0 when
// none (or no single one) is found; a failing look-up throws with the
// database's reason.
int EABVanAperak(const QString &bronDocumentId, const QString &partij, const QDateTime &datum);

// Every sent note gets APERAK_STATUS -1 and every unsent note none; then each
// acknowledgement is linked to its note (APERAK.EAB, emptied when it has none)
// and its note takes the highest error type of its lines (0 without lines).
// When several acknowledgements answer one note, the newest (by DATUM, then
// NUMMER) decides. One transaction: the statuses are never left half-done.
void KoppelAperaksAanEABs();

} // namespace deliverynotes
