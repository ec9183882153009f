#pragma once
// What a note button of the main window's delivery-note page makes: the
// button's Tag fixes the delivery kind, message type and flags of the new
// note; on the FloraHolland Connect page (Tag 7), the MVA page (Tags 21-23,
// 31-33) and for Plantion BB (Tag 107) the options beside the buttons decide
// as well. Site, grower number and transport are the page's choices, which
// the main window fills in; only Tags 8 and 9 (Naaldwijk, Danish containers),
// the Plantion Tags (Ede) and the Ai2 Tags fix their site here.
#include "deliverynotes/notes/nieuweeab.h"

#include <QString>

#include <optional>

namespace deliverynotes {

struct NotaknopOpties {
    // FloraHolland Connect "Type": 0 Connect, 1 Monsterveilen, 2 Klokservice; -1 none.
    int typeFH = -1;
    bool bloFH = false;        // "BLO (voorheen BDO) "
    bool ingeleverdFH = false; // "Ingeleverde Brief"
    bool bloPlantion = false;
    bool ingeleverdPlantion = false;
    // The MVA page's delivery kind: atConnect_DIS, atConnect_BDO,
    // atVBA_LOG_PLUS, or atOnbepaald when none is checked.
    core::TAanvoerType mva = core::TAanvoerType::atOnbepaald;
};

struct NotaknopUitkomst {
    std::optional<NieuweEABKeuze> keuze;
    QString melding; // why there is no note ("Geen Aanvoertype geselecteerd", ...)
};

// The note of the button with `tag`; no note for a Tag no button carries
// (without message), for an MVA Tag without delivery kind and for Tag 7
// without "Type".
NotaknopUitkomst KeuzeVanNotaknop(int tag, const NotaknopOpties &opties);

} // namespace deliverynotes
