#pragma once
// The current product (the central module's cdsProdukt) with its sort codes
// and photo codes, new products, the set-up block per site, the loading
// computation and the crate rows of the loading densities. The datasets stay
// with the central module, which the windows bind to; this part works on them.
// What needs the code lists lives with them (masterdata/products/productvbn.h).
#include "core/helpers/utype.h"

#include <QString>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

class Producten {
public:
    // `dm`: the module whose product datasets these are; `dialogs`: the
    // answerer of the module's owner, which hears what its product events tell.
    Producten(TDM &dm, platform::Dialogs &dialogs);
    Producten(const Producten &) = delete;
    Producten &operator=(const Producten &) = delete;

    // The current product (cdsProdukt) and its sort codes. The flag is set when
    // the code list has been applied to the loaded product; loading clears it.
    bool VBNCodelijstToegepast = false;
    void ProduktLaden(int nummer);
    // Loads the product list's current product unless it is loaded already.
    void SyncProdukt();
    // The summaries of the product row: the sort codes above position 4 as
    // "code=value ;" pairs, and the picture ids of its linked photos
    // (core/database/fotocodes.h); a photo summary too long for its column is told and
    // not written (false).
    void OverigeSorteerkodenBijwerken(int produkt);
    QString FotocodesVanProduct(int produkt);
    bool FotocodesBijwerken(int produkt);
    // Shows that product's sort codes in cdsEABProdukt_Sorteerkode (none for 0 and below).
    void FilterProduktSorteerkoden(int produkt);
    QString Get_ProduktSorteerkode(int produkt, int positie);
    QString Get_ProduktSorteerkodeWaarde(int produkt, int positie);
    // A visible product with the first free code "NieuwKode<k>", loaded; its number.
    int NieuwProdukt();
    // The current product's set-up block or auction group for a site; 0 after
    // a message (through `dialogs`) for a site without one.
    int Get_OpstelblokVanProduct(platform::Dialogs &dialogs, TVestiging vestiging);
    // What an ordered quantity comes to on loading density `dichtheid`; all
    // zero after a message (through `dialogs`) for an unknown density or unit.
    struct Belading {
        int stuks = 0;
        int bosgetal = 0;
        int fusten = 0;
        double tableaus = 0;
        double karren = 0;
        friend bool operator==(const Belading &, const Belading &) = default;
    };
    Belading BerekenBelading(platform::Dialogs &dialogs, int aantal, TTransportEenheid eenheid, int dichtheid);
    // Gives every loading density without FUSTDICHTHEID its row of FUSTENBELADING.
    void FustdichtheidBepalen();
    int AantalTransportmiddelKeuzes(TVeiling veiling);

private:
    void bindProduktEvents();

    TDM &m_dm;
    platform::Dialogs &m_dialogs;
};

} // namespace core
