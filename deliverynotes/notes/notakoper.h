#pragma once

#include <optional>

namespace deliverynotes {

// The KOPERS row (its NUMMER) a note's buyer number points to. KOPER_NUMMER
// holds the administration number of the note's own auction: a Plantion note
// carries the buyer's PLANTION_ADM_NR, or FH_ADM_NR for a buyer that has no
// Plantion number (as the buyer choice stores it); every other note FH_ADM_NR.
// Empty when the note has no buyer number or no buyer carries it.
std::optional<int> KoperVanNota(int eab);

} // namespace deliverynotes
