#pragma once
// The note side of the auctions' acknowledgements (APERAK): which delivery
// note an acknowledgement answers, and the link of every stored
// acknowledgement to its note with the note's acknowledgement status. Plain
// functions over the tables of the main database.
#include <QDateTime>
#include <QString>

namespace core {
class TDM;
}

namespace deliverynotes {

// The note whose DOCUMENT_ID is the acknowledgement's source document; else
// the note whose lot or letter carries its lot reference, read as a
// FloraHolland and then as an Aalsmeer barcode; of several such notes the
// nearest sent one not after `datum` (the acknowledged note's date). 0 when
// none (or no single one) is found; a failing look-up throws with the
// database's reason.
int EABVanAperak(core::TDM &dm, const QString &bronDocumentId, const QString &partij, const QDateTime &datum);

// The status an acknowledgement gives its delivery note, from its message
// type and the highest type of its FTX+AAO lines (`ernst`, -1 when it has
// none): that type when there is one, else 0 for a receipt confirmation (962)
// and 1 for any other message. The reader stores it with the acknowledgement
// (APERAK.STATUS) and linking again sets that stored status: an error
// message without typed lines never turns into a clean confirmation.
int AperakStatus(const QString &berichttype, int ernst);

// Every sent note gets APERAK_STATUS -1 and every unsent note none; then each
// acknowledgement is linked to its note (APERAK.EAB, emptied when it has none)
// and its note takes the acknowledgement's stored status (AperakStatus).
// When several acknowledgements answer one note, the newest (by DATUM, then
// NUMMER) decides. One transaction: the statuses are never left half-done.
void KoppelAperaksAanEABs(core::TDM &dm);

} // namespace deliverynotes
