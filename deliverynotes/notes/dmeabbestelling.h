#pragma once
// A note made from order lines (one lot per line), and its trolleys and
// letters computed from the lots' loading densities.
#include "core/helpers/utype.h"

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

class EABBestellingen {
public:
    // The note made or used becomes `nota`'s current note; the code lists
    // name the lines' products, sellers and buyers.
    EABBestellingen(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota);

    // Adds order line `item` of order `order` as a lot to note `eab` (0: a new
    // note) in one transaction; the note made or used is the current note.
    // False when the line was skipped or refused (a refused line leaves
    // nothing); a line not agreed yet stops the action with its message.
    bool BestellingToevoegen(platform::Dialogs &dlg, int eab, int order, int item, core::TVeiling veiling, core::TVestiging vestiging,
                             core::TAanvoerType aanvoerType, core::TBerichtType berichtType,
                             core::TTransportmiddel transport, bool nieuweBrief, bool openToestaan);
    int AantalBeladingen(int eab);
    int BerekenAantalKarren(platform::Dialogs &dlg, int eab);
    void BerekenKarrenEnBrieven(platform::Dialogs &dlg, int eab, int brieven);

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
