#pragma once
// Where the sort codes of a product or lot come from and go to: the rules of
// its VBN product, the stored rows, and saving what the sort-code frame holds.
// A product's rows are written in one transaction, so a failing insert never
// leaves a position deleted.
#include "masterdata/products/sorteerregels.h"
#include "masterdata/tables/fusten.h"

#include <QList>
#include <QString>

namespace core {
class TDM;
}
namespace platform {
class Dataset;
}

namespace masterdata {

class TDM_VBN;

// Every rule of a VBN product, of every validity period, in presentation
// order (opens the product in the code-list module; none for code 0).
QList<VBNRegel> VBNRegelsVanProduct(TDM_VBN &vbn, int productcode);

// The rows of a product: the rules applied on `vandaag`, then the stored
// sort codes of the product.
Sorteerkoderijen ProduktSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, int produkt, int productcode, const QDate &vandaag);
// The rows of a lot: the rules of its PRODUCTCODE, then SK1-SK4 of the lot
// row `partij` (as it stands), then the lot's rows of EAB_PARTIJ_SORTEERKODEN.
Sorteerkoderijen PartijSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, const platform::Dataset &partij, const QDate &vandaag);

// Whether the lots `partijen` stand on lot `partij` (NUMMER); false without lots.
bool PartijIsHuidig(const platform::Dataset *partijen, int partij);

// Told when the frame is to load the codes of a lot or product that is not
// the current row of the lots or of the product.
inline const QString PartijNietHuidigMelding = QStringLiteral("DM_EAB.cdsPartijen staat niet op het juiste record !");
inline const QString ProduktNietHuidigMelding = QStringLiteral("DM.cdsProdukt staat niet op het juiste record !");


// What one row of the frame holds when it is saved.
struct SorteerkodeInvoer {
    int positie = 0;
    QString kode;         // the feature type chosen; empty when cleared
    QString omschrijving; // its shown text
    QString waarde;
    int voorschrift = 0;
    QString geladenKode;   // what the position held when it was loaded
    QString geladenWaarde;
    bool vervangt = false; // replaces whatever the position holds now
    bool gewijzigd() const
    {
        return kode.trimmed().compare(geladenKode.trimmed(), Qt::CaseInsensitive) != 0 || waarde.trimmed() != geladenWaarde.trimmed();
    }
};

// Writes the rows the grower changed, nothing else: a new type replaces the
// position's row, a changed value of the same type is updated in place (also
// for a type the code lists do not know), a cleared position loses its row.
// Each only over what the position held when it was loaded: a position
// another workstation changed since stops the whole save, rolled back, with
// platform::RijGewijzigdElders. When anything was written the other-codes
// summary of the product is rebuilt in the same transaction. True when any
// row was written or deleted.
bool ProduktSorteerkodenBewaren(core::TDM &dm, int produkt, const QList<SorteerkodeInvoer> &rijen);

// Writes a lot's changed rows: positions 1-4 into SK1-SK4 and
// SK1_WAARDE-SK4_WAARDE of the lot row `partij` (put in edit state only for a
// change, left for its owner to post), positions 5 and up into
// EAB_PARTIJ_SORTEERKODEN, over what they held when loaded as a product's
// are. True when a row of that table was written or deleted.
bool PartijSorteerkodenBewaren(core::TDM &dm, platform::Dataset &partij, int partijNummer,
                               const QList<SorteerkodeInvoer> &rijen);

// The position after the product's highest stored one; 1 when it has none.
int VolgendeSorteerkodePositie(core::TDM &dm, int produkt);
// True when the product has a sort code of that feature type already.
bool SorteerkodeAlGekoppeld(core::TDM &dm, int produkt, const QString &kode);

} // namespace masterdata
