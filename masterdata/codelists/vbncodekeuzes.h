#pragma once
// The code lists a window offers in a choice box, read from the lists the
// code-list module loads at start: each item a code and its description
// (both trimmed), in the list's row order. A list that did not open offers
// nothing.
#include <QList>
#include <QString>

namespace masterdata {

class TDM_VBN;

struct VBNCodekeuze {
    QString code;
    QString omschrijving;
};

// The EDI data elements the order responses fill in.
QList<VBNCodekeuze> Transportmiddelen(const TDM_VBN &vbn);
QList<VBNCodekeuze> Besteleenheden(const TDM_VBN &vbn);
QList<VBNCodekeuze> Labeltypen(const TDM_VBN &vbn);
QList<VBNCodekeuze> Prijsspecificaties(const TDM_VBN &vbn);
QList<VBNCodekeuze> Beladingsinstructies(const TDM_VBN &vbn);
// The feature types: the feature code and its Dutch description.
QList<VBNCodekeuze> Kenmerktypen(const TDM_VBN &vbn);
// The code list's containers: the container code and its description.
QList<VBNCodekeuze> Fusten(const TDM_VBN &vbn);

} // namespace masterdata
