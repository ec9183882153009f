/*
 * Sends the current clock transaction's message after at most two questions. The send state is
 * read once; the answers settle whether to go on and whether to rebuild, and the build and the
 * send run then both work on that same state's eab.
 */
#include "orders/forms/clocktransactions/ektversturenvragen.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/sending/berichtenverzenden.h"
#include "orders/clocktransactions/ektversturen.h"
#include "platform/actions/dialogs.h"

namespace orders {

void TransactieVersturen(platform::Dialogs &dlg, core::TDM &dm, TDM_EKT &ekt, deliverynotes::TDM_EAB &notas, const core::MailInstellingen &mail)
{
    const EKTVerzendstand stand = TransactieVerzendstand(ekt);
    if (stand.verzonden
        && dlg.ask(QStringLiteral("Deze EKT is al eens verzonden. Nogmaals verzenden ? "), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Without a stored message the question is skipped and the build always runs. With one, any
    // answer but Yes sends it as it stands.
    const bool opnieuw = !stand.heeftBericht
        || dlg.ask(QStringLiteral("EKT Opnieuw genereren > (kies nee om de eerder aangemaakte nogmaal te versturen)"), platform::Buttons::YesNo)
            == platform::Answer::Yes;
    // A failed build stops the action with its reason: the old message must
    // not go in its place.
    if (opnieuw)
        notas.ekt().MaakEKT(dlg, stand.eab);
    deliverynotes::BerichtenVerzenden(dm, notas, mail).EKTVerzendenMetVerslag(dlg, stand.eab);
}

} // namespace orders
