#pragma once
// The clock transactions (EKT) this program makes from a note for the note's
// buyer, and notes made from received clock transactions.
#include "core/helpers/utype.h"
#include "deliverynotes/notes/notaopbouw.h"
#include "platform/actions/abort.h"

#include <QDateTime>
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

// A clock transaction read, with every answer the grower gave about it,
// ready to be written as a lot without a question once its product kind is
// known.
struct TEKTPartij : TVoorbereidePartij {
    int ekt = 0;
    QSqlRecord transactie; // its first EKT row, as read
};

class EABEKT {
public:
    // Reads and opens `nota`'s current note (its fields, its kind, its
    // grower's passport) and rebuilds its trolleys and letters, so it takes
    // the module itself; the code lists name and check the lots' products.
    EABEKT(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota);

    // The buyer of note `eab` wants the EKT; also when its EKT address is
    // empty (told), so that the send run reports the EKT as not sent.
    bool EKTVersturen(platform::Dialogs &dlg, int eab);
    // The buyer's EKT address is not empty; warns when one is given without "@".
    bool ControleerEKTEmail(platform::Dialogs &dlg, int eab);
    bool HeeftKoper(int eab);
    // Rebuilds this program's EKT rows of note `eab` (MAIL_ID 'QX'; received
    // transactions are never touched) and writes the CLOCKT interchange into
    // the first row; notices on the way are told through `dlg`. When it
    // cannot be made, nothing may be mailed: it stops the action with its
    // reason (platform::ActieGestopt), or silently for a note without lots.
    void MaakEKT(platform::Dialogs &dlg, int eab, const QDateTime &nu = QDateTime::currentDateTime());
    void MaakEKTBericht(platform::Dialogs &dlg, int eab, const QDateTime &nu = QDateTime::currentDateTime());
    // Reads clock transaction `ekt` for the note as `nota` describes it, and
    // asks or tells now whatever the lot needs from the grower, but the
    // product kind only the grower can tell (left to the window:
    // TVoorbereidePartij::vraagProduct); writes nothing. When there is no such transaction, the stop with its reason,
    // for the caller to tell or throw.
    std::variant<TEKTPartij, platform::ActieGestopt> EKTTransactieVoorbereiden(platform::Dialogs &dlg, const TNotaStand &nota, int ekt, core::TVeiling veiling,
                                                        core::TVestiging vestiging, core::TAanvoerType aanvoerType,
                                                        core::TBerichtType berichtType, core::TTransportmiddel transport);
    // Adds the prepared lot to note `eab` (0: the note the lot makes) in the
    // caller's transaction, asking and telling nothing, and links the
    // transaction to the note (EKT.EAB, VERWERKT 'E'); returns the note. Stops
    // with a warning when another workstation linked or invoiced the
    // transaction since it was read.
    int EKTTransactieToevoegen(const TEKTPartij &partij, int eab);
    // Replaces the trolleys and letters of `eab` (the current note; `a4` as
    // EABBarcodes::BrievenVoorbereiden answered before) by one trolley and one
    // letter per commercial trolley of its transactions, in the caller's
    // transaction; what there is to tell goes to `meldingen`, to be told
    // after it.
    void BerekenKarrenEnBrievenUitEKT(platform::UitgesteldeMeldingen &meldingen, int eab, bool a4);

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
