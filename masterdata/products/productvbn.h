#pragma once
// The grower's products kept in line with the VBN code lists: the rules of a
// product's VBN code decide which sort codes it has and at which letter
// position, its name and cut-flower flag, and the VBN sort-code columns of
// table PRODUKT. These routines work on the central data module's product
// datasets and ask the code-list module they are given. A zero date means today
// unless said otherwise; validity follows vbngeldigheid.h.
#include "core/database/dm.h"

#include <QDate>
#include <QString>

namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

// Loads product `produkt` when needed; takes over the VBN name and cut-flower
// flag (left unposted in cdsProdukt), moves its sort codes to their
// presentation order, drops those the code list no longer prescribes, adds
// the missing ones and rebuilds the other-codes and photo-code summaries.
void Produkt_VBNCodelijst_Toepassen(core::TDM &dm, TDM_VBN &vbn, int produkt, const QDate &datum);

// Refreshes VBN_SK1-6 and VBN_SOORT_SK1-6 of the products with VBN code
// `produktkode` (empty: of all products) and adds the prescribed sort codes
// of positions 5 and 6 they lack. A zero date means the next auction day.
// A VBN code that is no number is told through `vragen` and passed over.
// Returns the number of rows changed.
int AlleProdukten_VBNCodelijst_Toepassen(core::TDM &dm, TDM_VBN &vbn, const QString &produktkode, const QDate &datum, platform::Dialogs &vragen);

// Applies the code list to every product (the product window asks first,
// forms/products/productconversies.h). A pending edit of the current product
// is stored first, and so is what the code list changes in each product row.
// The closing message goes through `vragen`.
void AlleProduktenVBNControle(core::TDM &dm, TDM_VBN &vbn, const QDate &datum, platform::Dialogs &vragen);

// Stores the sort code `kode` with `waarde` at a letter position of a
// product, or removes that position's code when `kode` is empty.
void ProduktSorteerkodeBewaren(core::TDM &dm, TDM_VBN &vbn, int produkt, int positie, const QString &kode, const QString &waarde);

// The conversion of a database below build 187: the four sort codes kept in
// the product row (SORTEERKD1-4, SK1_WAARDE-SK4_WAARDE) become rows of
// EAB_PRODUKT_SORTEERKODE at positions 1-4. Sort codes without product are
// removed first. A position that already
// holds a sort code keeps it, unless `bestaandeVervangen`: then the old
// column's code takes its place. Nothing else of the stored sort codes is
// touched, and all of it is one transaction. A failure to complete the
// descriptions is logged and told through `vragen` once the conversion is
// stored.
void SorteerkodenOmzetten(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen, bool bestaandeVervangen = false);

// The name of a delivery location: the grower's own location with that EAN,
// else the VBN location's one-line address.
QString Get_LocatieNaamVanEAN(core::TDM &dm, TDM_VBN &vbn, const QString &ean);

// The routines above as the central module's upgrade conversions need them,
// talking to the user through `vragen` for the one run they are made for.
class ProduktConversies final : public core::CodelijstConversies {
public:
    ProduktConversies(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen)
        : m_dm(dm)
        , m_vbn(vbn)
        , m_vragen(vragen)
    {
    }
    void SorteerkodenOmzetten(bool bestaandeVervangen) override;
    void AlleProduktenControlerenOpVBN(const QDate &datum) override;
    // Refreshes the code lists when their auction groups are missing.
    void VBNDataVernieuwen() override;

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_vragen;
};

// Run once at start, after both data modules exist: every post of cdsProdukt
// then refreshes the product's VBN columns, a changed VBN product code offers
// to take over the code list's data, and the conversions of this start's
// upgrade run with the routines above (their messages, and the hooks' own,
// through `vragen`).
void KoppelProduktAanVBN(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen);

// While one lives, a changed VBN product code of cdsProdukt asks nothing and
// applies nothing (the caller applies the code list itself).
class ProduktkodeVraagUit {
public:
    explicit ProduktkodeVraagUit(TDM_VBN &vbn);
    ~ProduktkodeVraagUit();
    ProduktkodeVraagUit(const ProduktkodeVraagUit &) = delete;
    ProduktkodeVraagUit &operator=(const ProduktkodeVraagUit &) = delete;

private:
    bool &m_vlag;
    bool m_eerder;
};

} // namespace masterdata
