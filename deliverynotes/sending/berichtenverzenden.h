#pragma once
// Sending the waiting messages: every delivery note of the overview that is
// ready to send goes as a mail to its auction, and after it, when the buyer
// wants them, the note's clock transactions (EKT) are built and go to the
// buyer. A note is marked sent only when its mail went; a note whose mail
// failed stays waiting, its buyer's EKT waits with it, and the run's report
// says why.
#include "core/mail/mailinstellingen.h"
#include "core/mail/verzendronde.h"
#include "deliverynotes/notes/dmeaboverzicht.h"
#include "platform/actions/dialogs.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace core {
class TDM;
}

namespace deliverynotes {

class TDM_EAB;

struct Verzonden {
    int eabs = 0;
    int ekts = 0;
};

class BerichtenVerzenden {
public:
    using Klok = std::function<QDateTime()>;
    BerichtenVerzenden(core::TDM &dm, TDM_EAB &eab, core::MailInstellingen instellingen, Klok klok = &QDateTime::currentDateTime);

    // First the new photos of the waiting notes go to the image bank (see
    // fotosvooraf.h); then the waiting notes that the overview
    // (the module's overzicht().cdsEABInfo) shows with status 2, each to the
    // address the overview shows for it, except those whose photos
    // are not at the image bank, each with its line in the run's report and the run's message
    // ("EAB is verzonden."); "nothing waiting" and "nothing sent" are added
    // only when the grower asked for the run.
    Verzonden VerstuurEABs(platform::Dialogs &dlg, core::VerzendRonde &ronde);
    // The clock-transaction message of note `eab` to its buyer; its line in
    // the report tells whether it went.
    platform::ItemUitkomst VerstuurEKT(int eab);
    // The steps of the delivery-note page's "EKT" for note `eab`, which the
    // window walks asking in between (EKTAanmakenEnVersturen):
    // whether the note had its clock transactions made before (asked before
    // they are made again); a note without buyer stops the action with its
    // message.
    bool EKTEerderGemaakt(int eab);
    // Builds them; a note not sent yet stops the action with its message, a
    // build that failed (and was told) stops it silently.
    void EKTAanmaken(platform::Dialogs &dlg, int eab);
    // Sends them and shows the run's report; true when they were mailed.
    bool EKTVerzendenMetVerslag(platform::Dialogs &dlg, int eab);

private:
    // False when note `eab` waits: its mail began in a run that never
    // finished, so it may be at the auction already; the grower chooses
    // (only when the grower asked for the run) to send it again, to record
    // it as sent, or to let it wait.
    bool opnieuwVersturen(platform::Dialogs &dlg, int eab, core::VerzendRonde &ronde);
    // The attempt is recorded (and committed) before the mail, the outcome
    // after it.
    platform::ItemUitkomst verstuurEAB(const EABOverzicht::Verzendregel &nota);
    // When the buyer wants it: builds the note's EKT and sends it. A build
    // error sends nothing and comes back as not sent, with its reason.
    // Nothing when the buyer wants none.
    std::optional<platform::ItemUitkomst> EKTVanNota(platform::Dialogs &dlg, int eab);

    core::TDM &m_dm;
    TDM_EAB &m_eab;
    core::MailInstellingen m_instellingen;
    Klok m_klok;
};

// The run's message for what went; empty when nothing went.
QString VerzendMelding(const Verzonden &verzonden);

// The send run's step of this subsystem: the waiting notes and their clock
// transactions, with the mail settings of the installation.
void VerzendWachtendeEABs(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, core::VerzendRonde &ronde);

} // namespace deliverynotes
