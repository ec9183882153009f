#pragma once
// A lot's extra sort codes (positions 5 and up, EAB_PARTIJ_SORTEERKODEN, keyed
// on lot and VOLGNUMMER): moving one a place up or down swaps its number with
// its neighbour's, through a parking number so that the key never doubles.
#include <QString>

namespace platform {
class Dataset;
}

namespace deliverynotes {

// `codes` holds the lot's codes only (filtered) in VOLGNUMMER order. Moves the
// current row one place toward the end (naarEinde) or the start; nothing
// happens without a neighbour. The moved row stays current.
void SorteerkodeVerplaatsen(platform::Dataset &codes, bool naarEinde);

// The extra sort code under the cursor of `codes`, both trimmed.
struct ExtraSorteerkode {
    QString kode;
    QString waarde;
};
ExtraSorteerkode HuidigeExtraSorteerkode(const platform::Dataset &codes);
// The extra sort code under the cursor gets `waarde` (trimmed), posted.
void ExtraSorteerkodeWijzigen(platform::Dataset &codes, const QString &waarde);

// Adds code `kode` with `waarde` to lot `partij` at the position after its
// last one (5 when it has none) and posts it. Stops the action with the
// message to the grower when the code or the value is empty.
void ExtraSorteerkodeToevoegen(platform::Dataset &codes, int partij, const QString &kode, const QString &waarde);

} // namespace deliverynotes
