#pragma once
// A note made from order lines (one lot per line), and its trolleys and
// letters computed from the lots' loading densities.
#include "core/database/producten.h"
#include "core/helpers/utype.h"
#include "deliverynotes/notes/notaopbouw.h"
#include "platform/actions/abort.h"

#include <QSqlRecord>

#include <optional>
#include <variant>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
class UitgesteldeMeldingen;
}

namespace deliverynotes {

class TDM_EAB;

// An order line read and checked, with every answer the grower gave about
// it, ready to be written as a lot without a question once its product kind
// is known.
struct TBestellingPartij : TVoorbereidePartij {
    int order = 0;
    int item = 0;
    QSqlRecord regel; // the line, with its order's sender as ORDER_AFZENDER
    bool nieuweBrief = false;
    core::Producten::Belading belading;
};

class EABBestellingen {
public:
    // The note made or used becomes `nota`'s current note; the code lists
    // name the lines' products, sellers and buyers.
    EABBestellingen(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota);

    // Reads and checks order line `item` of order `order` for the note as
    // `nota` describes it, and asks or tells now whatever the lot needs from
    // the grower, but the product kind only the grower can tell (left to
    // the window: TVoorbereidePartij::vraagProduct). Nothing is written but
    // a buyer the code lists name and the buyer table did not hold yet. A
    // line that is skipped comes back as the stop with its reason, for the
    // caller to tell or throw; a line not agreed yet stops the action with
    // its message.
    std::variant<TBestellingPartij, platform::ActieGestopt> BestellingVoorbereiden(platform::Dialogs &dlg, const TNotaStand &nota, int order, int item,
                                                            core::TVeiling veiling, core::TVestiging vestiging, core::TAanvoerType aanvoerType,
                                                            core::TBerichtType berichtType, core::TTransportmiddel transport, bool nieuweBrief,
                                                            bool openToestaan);
    // Writes the prepared lot in the caller's transaction, asking and telling
    // nothing, on note `eab` (0: the note the lot makes); returns the note.
    // Stops with a warning when another workstation linked or answered the
    // line since it was read.
    int BestellingSchrijven(const TBestellingPartij &partij, int eab);
    // Adds the prepared order line (BestellingVoorbereiden, its kind known)
    // as a lot to note `eab` (0: a new note) in one transaction; the note
    // made or used is the current note. A line another workstation changed
    // meanwhile stops the action with its message and leaves nothing.
    void BestellingToevoegen(const TBestellingPartij &partij, int eab);
    int AantalBeladingen(int eab);
    int BerekenAantalKarren(platform::Dialogs &dlg, int eab);
    // Takes the letters' A4 choice (EABBarcodes::BrievenVoorbereiden; a first
    // run's first code is the window's to ask before), then replaces the trolleys and letters of `eab` in one transaction and
    // tells what it found once that has ended.
    void BerekenKarrenEnBrieven(platform::Dialogs &dlg, int eab, int brieven);
    // The trolleys and letters of `eab` (the current note) from its lots'
    // loadings, written in the caller's transaction; what there is to tell
    // goes to `meldingen`, to be told after it.
    void KarrenEnBrievenSchrijven(platform::UitgesteldeMeldingen &meldingen, int eab, int brieven, bool a4);

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
