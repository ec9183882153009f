#pragma once
// The clock transactions (EKT) this program makes from a note for the note's
// buyer, and notes made from received clock transactions.
#include "core/helpers/utype.h"

#include <QDateTime>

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

class EABEKT {
public:
    // Reads and opens `nota`'s current note (its fields, its kind, its
    // grower's passport) and rebuilds its trolleys and letters, so it takes
    // the module itself; the code lists name and check the lots' products.
    EABEKT(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota);

    // The buyer of note `eab` wants the EKT; false (after the message) also
    // when it does but its EKT address is empty, since nothing can be mailed.
    bool EKTVersturen(platform::Dialogs &dlg, int eab);
    // The buyer's EKT address is not empty; warns when it holds no "@".
    bool ControleerEKTEmail(platform::Dialogs &dlg, int eab);
    bool HeeftKoper(int eab);
    // Rebuilds this program's EKT rows of note `eab` (MAIL_ID 'QX'; received
    // transactions are never touched) and writes the CLOCKT interchange into
    // the first row. False after the error message: nothing may be mailed.
    bool MaakEKT(platform::Dialogs &dlg, int eab, const QDateTime &nu = QDateTime::currentDateTime());
    bool MaakEKTBericht(platform::Dialogs &dlg, int eab, const QDateTime &nu = QDateTime::currentDateTime());
    // Adds the clock transaction `ekt` as a lot to note `eab` (0: a new note)
    // and links it to the note (EKT.EAB, VERWERKT 'E'). False when it was not added.
    bool EKTTransactieToevoegen(platform::Dialogs &dlg, int eab, int ekt, core::TVeiling veiling, core::TVestiging vestiging,
                                core::TAanvoerType aanvoerType, core::TBerichtType berichtType,
                                core::TTransportmiddel transport, bool nieuweBrief);
    void BerekenKarrenEnBrievenUitEKT(platform::Dialogs &dlg, int eab);

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
