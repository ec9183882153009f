#include "messaging/forms/aperaktonen.h"

#include "core/database/dm.h"
#include "messaging/forms/frmaperak.h"
#include "platform/actions/dialogs.h"

namespace messaging {

void ToonAperakVanEAB(core::TDM &dm, masterdata::TDM_VBN &vbn, QWidget *eigenaar, int eab)
{
    TfrmAperak venster(dm, vbn, eigenaar);
    const int aperak = eab > 0 ? dm.Get_IntValue(QStringLiteral("select max(NUMMER) from APERAK where EAB = ?"), {eab}) : 0;
    if (aperak > 0) {
        venster.OpenAperak(aperak);
        venster.ToonAperakLijst(false);
    } else {
        if (!platform::dialogs().confirm(QStringLiteral("Er is geen aperak aan deze EAB gekoppeld. Toch aperaks inzien ?")))
            return;
        venster.ToonAperakLijst(true);
    }
    venster.exec();
}

void ToonAperakVanMail(core::TDM &dm, masterdata::TDM_VBN &vbn, QWidget *eigenaar, const QString &mailId)
{
    TfrmAperak venster(dm, vbn, eigenaar);
    venster.ToonAperakLijst(true);
    if (!venster.ZoekMail(mailId)
        && !platform::dialogs().confirm(QStringLiteral("Aperak niet gevonden. Aperaks wel weergeven ?")))
        return;
    venster.exec();
}

} // namespace messaging
