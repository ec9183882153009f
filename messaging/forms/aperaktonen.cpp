#include "messaging/forms/aperaktonen.h"

#include "deliverynotes/notes/dmeabaperak.h"
#include "messaging/forms/frmaperak.h"
#include "platform/actions/dialogs.h"

namespace messaging {

void ToonAperakVanEAB(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::EABAperaks &aperaks, QWidget *eigenaar, int eab)
{
    // Opened before the window, which shows what is open when it is made.
    const bool heeftAperak = aperaks.OpenAperaksVanEAB(eab > 0 ? eab : 0, false);
    TfrmAperak venster(dm, vbn, aperaks, eigenaar);
    if (heeftAperak) {
        venster.ToonAperakLijst(false);
    } else {
        if (!platform::dialogs().confirm(QStringLiteral("Er is geen aperak aan deze EAB gekoppeld. Toch aperaks inzien ?")))
            return;
        venster.ToonAperakLijst(true);
    }
    venster.exec();
}

void ToonAperakVanMail(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::EABAperaks &aperaks, QWidget *eigenaar,
                       const QString &mailId)
{
    TfrmAperak venster(dm, vbn, aperaks, eigenaar);
    venster.ToonAperakLijst(true);
    if (!venster.ZoekMail(mailId)
        && !platform::dialogs().confirm(QStringLiteral("Aperak niet gevonden. Aperaks wel weergeven ?")))
        return;
    venster.exec();
}

} // namespace messaging
