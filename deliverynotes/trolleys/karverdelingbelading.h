#pragma once
// How a note's containers go onto its trolleys, from the loading densities of
// its lots: one rule for every caller that builds trolleys from loadings.
//
// The containers are placed one by one on the current trolley; once it holds
// its loading's containers per trolley, the next container goes to the next
// trolley (a trolley filled by the last container opens no further one; 0
// per trolley keeps everything on the current trolley). With several
// loadings the groups come in ascending density, each with its own number per
// trolley, and a group after the first starts on a new trolley when the
// current one already holds containers. A container that needs a trolley
// beyond the planned ones gets a new trolley, with one warning.
#include <QStringList>

#include <vector>

namespace deliverynotes {

enum class TBeladingen { Geen, Een, Meerdere };

struct TBeladingGroep {
    int fusten = 0;      // containers of the lots with this loading (density)
    int fustenOpKar = 0; // AANTAL_FUSTEN_OP_KAR of its loading row
    bool bekend = true;  // false: no loading row has this density
};

struct TKarverdeling {
    std::vector<int> fusten; // containers per trolley, in trolley order
    QStringList waarschuwingen;
};

// `karren`: the planned number of trolleys (all start empty). `groepen`: one
// group for one loading, the density groups in ascending order for several,
// ignored without loading.
TKarverdeling VerdeelFustenOverKarren(int karren, TBeladingen beladingen, const std::vector<TBeladingGroep> &groepen);

} // namespace deliverynotes
