// The product form's photo "Check" (see beeldbankservice.h).
#include "imagebank/service/beeldbankservice.h"

#include "imagebank/service/wsroutines.h"
#include "platform/actions/dialogs.h"

namespace imagebank {

std::optional<int> BeeldStatusOpvragen(core::TDM &dm, const QString &beeldId, int account, Dienstvenster &venster,
                                      platform::Dialogs &vragen)
{
    const auto antwoord = WS_Check_Image(dm, beeldId, account, vragen, &venster);
    if (!antwoord->Beantwoord) {
        vragen.warning(GeenOordeelTekst(*antwoord));
        return std::nullopt;
    }
    return antwoord->ImageStatus();
}

} // namespace imagebank
