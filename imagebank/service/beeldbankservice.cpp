// The product form's photo "Check" (see beeldbankservice.h).
#include "imagebank/service/beeldbankservice.h"

#include "imagebank/service/wsroutines.h"
#include "platform/actions/abort.h"

namespace imagebank {

int BeeldStatusOpvragen(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, Dienstvenster &venster, platform::Dialogs &vragen)
{
    const auto antwoord = WS_Check_Image(dm, beeldbank, beeldId, account, vragen, &venster);
    // ImageStatus turns an unanswered call into BV_IMAGESTATUS_ONBEPAALD, so the stop comes first;
    // otherwise the form would get that status and the grower no reason.
    if (!antwoord->Beantwoord)
        platform::stopMetWaarschuwing(GeenOordeelTekst(*antwoord));
    return antwoord->ImageStatus();
}

} // namespace imagebank
