#pragma once
// How far the trolley and plate totals of a note may go, with the hints
// that tell the grower why: a clock lot holds at most 99 plates, a clock
// lot of large quantities 22 trolleys (99 at Aalsmeer), anything else 9999
// plates on 200 trolleys. With no carrier ("Geen") the trolley total is
// fixed.
#include "core/helpers/utype.h"

#include <QString>

namespace deliverynotes {

struct KarLimieten {
    int maxLegborden = 0;
    QString legbordenHint;
    int maxKarren = 0;
    QString karrenHint; // empty: no hint
    bool karrenVast = false;
    friend bool operator==(const KarLimieten &, const KarLimieten &) = default;
};

// `transportmiddel`: the note's TRANSPORTMIDDEL (0 is "Geen").
KarLimieten KarLimietenVoor(bool klok, bool grotePartij, core::TVeiling veiling, int transportmiddel);

} // namespace deliverynotes
