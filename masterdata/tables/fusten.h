#pragma once
// The grower's containers (FUSTEN) and the VBN container list they are tied to.
#include "masterdata/codelists/vbncodekeuzes.h"
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {
class TDM;
}

namespace masterdata {

class TDM_VBN;

// The containers' list: the central module's FUSTEN by KODE, which is also
// the key of the rows deleted together.
MasterLijstInhoud FustenLijst(core::TDM &dm);

// "Fustkode <KODE> verwijderen ?" for the current row.
QString FustVerwijderVraag(const platform::Dataset &fusten);

// The containers a product can be given: the grower's own (`eigen`, FUSTEN
// in its order), then the code list's containers (the code-list module's
// cdsFustInfo) whose code is not among them, so that a new installation
// offers the code list's containers before the grower has entered any of his
// own.
QList<CodeKeuze> FustKeuzes(const QList<CodeKeuze> &eigen, const TDM_VBN &vbn);
// Only the code list's containers that are not among the grower's own.
QList<CodeKeuze> AndereVBNFusten(const QList<CodeKeuze> &eigen, const TDM_VBN &vbn);

// True when the code list's containers are read and hold `kode`.
bool IsVBNFustcode(const TDM_VBN &vbn, const QString &kode);

// Looks the current container's KODE up as FUSTCODE in the VBN containers
// (the code-list module's cdsFustInfo) and, when found, copies
// description, size (height "x" width) and material into the row, putting it
// in edit state when needed. False (the row unchanged) when the code is not a
// VBN container code.
bool FustOvernemenUitVBN(platform::Dataset &fusten, const TDM_VBN &vbn);

// Gives the current container (put in edit state when needed) the chosen VBN
// container code and takes that container's data over, as above.
void VBNFustKiezen(platform::Dataset &fusten, const TDM_VBN &vbn, const QString &kode);

// The VBN containers (the code-list module's cdsFustInfo, when open), each
// as its FUSTCODE, OMSCHRIJVING, BREEDTE, HOOGTE, LENGTE, MATERIAAL, SOORT and
// VEILINGCODE.
QList<QStringList> VBNFustRijen(TDM_VBN &vbn);

// One of the grower's containers as the loading's container choice shows it.
struct EigenFust {
    QString kode;
    QString aantal;
    QString afmeting;
    QString materiaal;
    QString omschrijving;
};

// What a loading's container can be: the grower's own by KODE, then the code
// list's containers (the code-list module's cdsFustInfo) that are not among
// them.
struct BeladingFustKeuzes {
    QList<EigenFust> eigen;
    QList<CodeKeuze> vbn;
};
BeladingFustKeuzes BeladingFusten(core::TDM &dm, const TDM_VBN &vbn);

} // namespace masterdata
