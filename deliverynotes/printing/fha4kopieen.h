#pragma once
// The FloraHolland A4 copy flags (ALGINST.FH_A4_COPY): per situation whether a
// copy is printed for the clock ("klok") and for mediated sale ("BB"), stored
// as pairs of "J"/"N" in a fixed order.
#include <QList>
#include <QString>

namespace deliverynotes {

struct FHA4Kopie {
    QString vestiging; // the situation as the grid shows it
    bool klok = false;
    bool bb = false;
};

// The seven situations in stored order; a short value reads as padded with "N".
QList<FHA4Kopie> LeesFHA4Kopieen(const QString &opgeslagen);
// The stored value: the pairs in order, padded with "N" to 14 characters.
QString MaakFHA4Kopieen(const QList<FHA4Kopie> &kopieen);

} // namespace deliverynotes
