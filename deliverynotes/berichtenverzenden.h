#pragma once
// Sending the waiting messages: every delivery note of the overview that is
// ready to send goes as a mail to its auction, and after it, when the buyer
// wants them, the note's clock transactions (EKT) are built and go to the
// buyer. A note is marked sent only when its mail went; a note whose mail
// failed stays waiting, and its buyer's EKT waits with it.
#include "core/mailinstellingen.h"

#include <QDateTime>

#include <functional>

namespace app {

struct Verzonden {
    int eabs = 0;
    int ekts = 0;
};

class BerichtenVerzenden {
public:
    using Klok = std::function<QDateTime()>;
    explicit BerichtenVerzenden(core::MailInstellingen instellingen, Klok klok = &QDateTime::currentDateTime);

    // The waiting notes that the overview (DM_EAB->cdsEABInfo) shows with
    // status 2, with the report of what went; "nothing waiting" and "nothing
    // sent" are told only when `meldGeenVerzonden`.
    Verzonden VerstuurEABs(bool meldGeenVerzonden);
    // The clock-transaction message of note `eab` (-1: the overview's
    // current note) to its buyer; true when it was mailed.
    bool VerstuurEKT(int eab);
    // The delivery-note page's "EKT": builds the clock transactions of sent
    // note `eab` (again, after asking when it had them) and sends them when
    // the grower says so; true when they were mailed.
    bool EKTAanmakenEnVersturen(int eab);

private:
    bool verstuurEAB(int eab);
    // When the buyer wants it: builds the note's EKT and sends it; true when
    // it was mailed. A build error is told and sends nothing.
    bool EKTVanNota(int eab);

    core::MailInstellingen m_instellingen;
    Klok m_klok;
};

// The report after a run; empty when there is nothing to say.
QString VerzendMelding(const Verzonden &verzonden);

} // namespace app
