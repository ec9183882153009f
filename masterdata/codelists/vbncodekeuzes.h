#pragma once
// The code lists a window offers in a choice box, read from the lists the
// code-list module loads at start: each item a code and its description
// (both trimmed), in the list's row order. A list that did not open offers
// nothing.
#include <QList>
#include <QString>

namespace platform {
class Dataset;
}

namespace masterdata {

class TDM_VBN;

// A code with its description, as a choice list offers it.
struct CodeKeuze {
    QString kode;
    QString omschrijving;
    friend bool operator==(const CodeKeuze &, const CodeKeuze &) = default;
};

// The rows of `lijst` (open or not) as choices, in the list's order.
QList<CodeKeuze> CodeKeuzes(const platform::Dataset &lijst, const QString &sleutel, const QString &omschrijving);

// The EDI data elements the order responses fill in.
QList<CodeKeuze> Transportmiddelen(const TDM_VBN &vbn);
QList<CodeKeuze> Besteleenheden(const TDM_VBN &vbn);
QList<CodeKeuze> Labeltypen(const TDM_VBN &vbn);
QList<CodeKeuze> Prijsspecificaties(const TDM_VBN &vbn);
QList<CodeKeuze> Beladingsinstructies(const TDM_VBN &vbn);
// The feature types: the feature code and its Dutch description.
QList<CodeKeuze> Kenmerktypen(const TDM_VBN &vbn);
// The code list's containers: the container code and its description.
QList<CodeKeuze> Fusten(const TDM_VBN &vbn);

} // namespace masterdata
