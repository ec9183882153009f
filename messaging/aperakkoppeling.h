#pragma once
// The delivery note an acknowledgement answers, and the relinking of every
// stored acknowledgement to its note. A note is found by its document id (the
// EAB's interchange reference), else by a lot barcode in the acknowledgement:
// first in FloraHolland's form (first six characters), then in Aalsmeer's
// (number plus letter).
#include <QString>

namespace messaging {

// The note's NUMMER; 0 when none is found or the look-up fails.
int ZoekEABVanAperak(const QString &bronDocumentId, const QString &partij);

// Every sent note back to "not acknowledged" (-1), every unsent one to NULL;
// then every APERAK row linked anew (APERAK.EAB) and its note given the
// acknowledgement's highest error type (0 without error lines).
void KoppelAperaks();

} // namespace messaging
