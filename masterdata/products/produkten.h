#pragma once
// The grower's products as a whole: the uniqueness of the own code, deleting
// a product with everything that hangs on it, the clean-up of products
// without VBN code, saving a product under a new code, and the comparison of
// a product with its VBN product. Every change that touches several tables
// runs in one transaction.
#include "core/helpers/utype.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace core {
class TDM;
}

namespace platform {
class Dataset;
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

inline const QString KodeNietUniekMelding = QStringLiteral("Deze kode is niet uniek. Wijzig de waarde om te kunnen bewaren.");

// The VBN product code (PRODUKTKOD) of the product list's current row; 0 when
// the list is closed or empty.
int ProductlijstVBNCode(core::TDM &dm);

// True when no product other than `nummer` has the code (compared exactly).
bool KodeUniek(core::TDM &dm, const QString &kode, int nummer);

// A new product for VBN product `vbnKode`, stored complete or not at all: a
// free "NieuwKode<n>" own code, the VBN code, the VBN name and kind, and the
// sort codes the code list prescribes, in one transaction. Returns its
// NUMMER (loaded in cdsProdukt). When the code lists do not know the code
// nothing is stored and it stops with "Onbekend product ..." (ActieGestopt).
int NieuwProduktVanVBN(core::TDM &dm, TDM_VBN &vbn, int vbnKode);

// Removes the product with its sort codes and photo links.
void ProduktVerwijderen(core::TDM &dm, int nummer);

// Removes several products, each with its sort codes and photo links, in one
// transaction.
void ProductenVerwijderen(core::TDM &dm, const QList<int> &nummers);

// Products whose VBN code is empty or missing.
int AantalProductenZonderVBNCode(core::TDM &dm);
// Removes those products (with their photo links), then every sort code
// whose product no longer exists.
void ProductenZonderVBNCodeVerwijderen(core::TDM &dm);

// The columns "Opslaan als..." copies; the form's current values of them
// (texts as typed, numbers as numbers, empty for nothing).
QStringList OpslaanAlsKolommen();
// Stores a new product with `nieuweKode` and the given column values, a copy
// of the sort codes of `bron` and, when asked, of its photo links; returns
// the new NUMMER. ZICHTBAAR becomes 'J', EIGEN_ANR the grower's article code;
// the VBN sort-code columns (VBN_SK1-6, VBN_SOORT_SK1-6) are the original's,
// or for another VBN code the code list's (its complaints through `vragen`).
int ProduktOpslaanAls(core::TDM &dm, TDM_VBN &vbn, int bron, const QString &nieuweKode, const QVariantMap &waarden, bool fotosOvernemen,
                      platform::Dialogs &vragen);
// The values "Opslaan als..." takes from the product being edited: its
// current values of OpslaanAlsKolommen (`huidig`), SNIJBLOEME 'J' or 'N' by the kind.
QVariantMap OpslaanAlsWaarden(QVariantMap huidig, bool snijbloemen);

// The product column that holds the auction group of a VBN auction location
// (1 Aalsmeer, 2 Naaldwijk, 3 Rijnsburg, 7 Eelde, 24 Rhein-Maas) and the site
// whose groups are offered; none for another location.
struct VeilgroepKolom {
    QString kolom;
    core::TVestiging vestiging;
};
std::optional<VeilgroepKolom> VeilgroepKolomVanLocatie(int locatie);

// The VBN name as the product form shows it beside the VBN code, with the
// kind the code list gives (APPLICATION_ID 1 "snijbloem", above 1 "plant").
QString VBNNaamMetSoort(const QString &vbnNaam, int applicatie);

// What the VBN comparison finds beyond the sort codes: a differing name and
// a differing kind, each a line of the warning; empty when they agree.
QString VBNVerschillen(const QString &vbnNaam, int applicatie, const QString &produktnaam, const QString &snijbloemen);

} // namespace masterdata
