#include "orders/clocktransactions/ektversturen.h"

#include "core/database/dm.h"
#include "core/mail/verzendronde.h"
#include "deliverynotes/sending/berichtenverzenden.h"
#include "deliverynotes/notes/dmeab.h"
#include "orders/clocktransactions/dmekt.h"
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"

namespace orders {

void TransactieVersturen(platform::Dialogs &dlg, core::TDM &dm, TDM_EKT &ekt, deliverynotes::TDM_EAB &notas, const core::MailInstellingen &mail)
{
    ekt.EKTRegelsOpenen();
    platform::Dataset &regels = *ekt.cdsEKTedit;
    const int eab = regels.isEmpty() ? 0 : regels.fieldByName(QStringLiteral("EAB")).asInteger();
    // Without a note there is no buyer to build or send for.
    if (eab <= 0)
        platform::stopMetFout(QStringLiteral("EKT niet relevant (géén koper bij EAB)"));
    const bool verzonden = !regels.fieldByName(QStringLiteral("VERZONDEN")).isNull();
    const bool heeftBericht = !regels.fieldByName(QStringLiteral("BERICHT")).asString().isEmpty();
    if (verzonden
        && dlg.ask(QStringLiteral("Deze EKT is al eens verzonden. Nogmaals verzenden ? "), platform::Buttons::YesNo)
            != platform::Answer::Yes)
        return;
    const bool opnieuw = !heeftBericht
        || dlg.ask(QStringLiteral("EKT Opnieuw genereren > (kies nee om de eerder aangemaakte nogmaal te versturen)"),
                   platform::Buttons::YesNo)
            == platform::Answer::Yes;
    // A failed build stops the action with its reason: the old message must
    // not go in its place.
    if (opnieuw)
        notas.ekt().MaakEKT(dlg, eab);
    core::VerzendRonde ronde;
    ronde.verslag.voegToe(deliverynotes::BerichtenVerzenden(dm, notas, mail).VerstuurEKT(eab));
    core::ToonVerzendRonde(dlg, ronde);
}

} // namespace orders
