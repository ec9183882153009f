#pragma once
// The choices of the editor's "Veilgroep" box: the VBN auction groups of the
// note's site. The box stays free text; a group chosen from the list stores
// its number.
#include "core/helpers/utype.h"

#include <QList>
#include <QString>

namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

struct VeilgroepKeuze {
    QString tekst;  // "12 - Rozen": number and description
    QString nummer; // what OPSTELBLOK stores
};

// The auction groups of `vestiging`, sorted on number; empty for a site
// without VBN auction groups (Plantion, Ai2) or while the code lists are not
// open. Throws with the reason when the code lists cannot be read.
QList<VeilgroepKeuze> VeilgroepKeuzes(masterdata::TDM_VBN &vbn, core::TVestiging vestiging);

} // namespace deliverynotes
