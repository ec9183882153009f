#pragma once
// A delivery note's electronic delivery note (EAB) as the writer makes it:
// nothing of it is stored yet. The print road stores the text, the reference
// and the used letter numbers together.
#include <QString>
#include <QStringList>

namespace deliverynotes {

// The most lots one EAB message may carry: the writer warns above it.
inline constexpr int MaxPartijenPerEAB = 25;

struct EabBericht {
    QString tekst;            // the interchange, every segment on a line ending in CR LF
    QString documentId;       // the interchange reference: the note's DOCUMENT_ID
    QStringList briefnummers; // the letter numbers it uses, to be marked as used
    QStringList meldingen;    // the composition's warnings, for the grower
};

} // namespace deliverynotes
