#pragma once
// The next note after a printed one (`VolgendeBrief`): a new note of the same
// kind, and what it takes over from the previous one unless the user chose a
// clean slate: buyer, transport and location values, the trolley numbering of
// a mediated sale and the shelves per trolley.
#include "deliverynotes/notes/nieuweeab.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace deliverynotes {

class Aanvoerbrief;
class NotaKarren;
class TDM_EAB;

struct VorigeBrief {
    NieuweEABKeuze keuze;
    std::vector<std::pair<QString, QVariant>> velden; // buyer, transport and location columns
    bool bemiddeld = false;
    int karvolgnummer = 1;
    int karren = 0;            // trolleys plus sample trolleys
    int legbordenPerKar = 0;
};

// What the current note leaves for the next one.
VorigeBrief OnthoudVorigeBrief(TDM_EAB &eab, const NotaKarren &karren);

// The first trolley number of the next note: after the previous note's
// trolleys for a mediated sale whose trolley numbers are printed.
int VolgendKarvolgnummer(const VorigeBrief &vorige, bool karvolgnummerAfdrukken);

// Makes the next note in `brief` and `karren`; without `schoneLei` the
// remembered values are put into it (empty ones skipped). When making the
// note fails nothing is put anywhere: the failure goes on.
void VolgendeBriefMaken(Aanvoerbrief &brief, NotaKarren &karren, const VorigeBrief &vorige, bool schoneLei,
                        bool karvolgnummerAfdrukken);

} // namespace deliverynotes
