#pragma once
// Which letter each lot of a delivery note is printed on. A letter carries one
// letter code; the lots on it follow each other with the follow letters A, B,
// C, ... Each auction puts at most so many lots on one letter; a lot marked
// "op nieuwe brief" starts a letter of its own. At Plantion (not for a large
// lot) the follow letters run on over several letters of one code, and only
// after 'X' does a new code begin.
//
// The division is a pure function of the marks; the caller turns the code
// numbers into letter codes (the first from the auction's next code, each
// further one a step on from the previous).
#include "core/helpers/utype.h"

#include <QChar>

#include <vector>

namespace deliverynotes {

struct BriefRegels {
    int maxPartijen = 0;        // lots per letter; 0: no maximum (auction undetermined)
    QChar laatsteVolgletter;    // null when the auction is undetermined
    bool volgletterDoorlopen = false; // Plantion, not a large lot
};

BriefRegels BriefRegelsVan(core::TVeiling veiling, bool grotePartij);

// 'A' after 'X' (and after anything that is no capital before 'X').
QChar VolgendeVolgletter(QChar letter);

struct PartijBrief {
    int code = 0;           // 0: the note's first letter code, 1 the next, ...
    QChar volgletter;       // place on the letter
    bool nieuweBrief = false; // the lot starts a letter (the first lot is never marked)
    friend bool operator==(const PartijBrief &, const PartijBrief &) = default;
};

// `nieuweBrief[i]`: the lot's own mark. The marks of lots that follow a full
// letter are set in the result.
std::vector<PartijBrief> BrievenIndelen(const std::vector<bool> &nieuweBrief, const BriefRegels &regels);

// The number of letters the lots fill: the first lot and every lot that
// starts one.
int AantalBrieven(const std::vector<PartijBrief> &indeling);

} // namespace deliverynotes
