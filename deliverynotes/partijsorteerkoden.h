#pragma once
// A lot's extra sort codes (positions 5 and up, EAB_PARTIJ_SORTEERKODEN, keyed
// on lot and VOLGNUMMER): moving one a place up or down swaps its number with
// its neighbour's, through a parking number so that the key never doubles.
namespace platform {
class Dataset;
}

namespace deliverynotes {

// `codes` holds the lot's codes only (filtered) in VOLGNUMMER order. Moves the
// current row one place toward the end (naarEinde) or the start; nothing
// happens without a neighbour. The moved row stays current.
void SorteerkodeVerplaatsen(platform::Dataset &codes, bool naarEinde);

} // namespace deliverynotes
