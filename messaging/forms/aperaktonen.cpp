#include "messaging/forms/aperaktonen.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/dmeabaperak.h"
#include "messaging/forms/frmaperak.h"
#include "platform/actions/dialogs.h"

namespace messaging {

void ToonAperakVanEAB(const deliverynotes::Modules &modules, QWidget *eigenaar, int eab)
{
    // Opened before the window, which shows what is open when it is made.
    const bool heeftAperak = modules.eab.aperaks().OpenAperaksVanEAB(eab > 0 ? eab : 0, false);
    TfrmAperak venster(modules, eigenaar);
    if (heeftAperak) {
        venster.ToonAperakLijst(false);
    } else {
        if (!modules.dialogs.confirm(QStringLiteral("Er is geen aperak aan deze EAB gekoppeld. Toch aperaks inzien ?")))
            return;
        venster.ToonAperakLijst(true);
    }
    venster.exec();
}

void ToonAperakVanMail(const deliverynotes::Modules &modules, QWidget *eigenaar, const QString &mailId)
{
    TfrmAperak venster(modules, eigenaar);
    venster.ToonAperakLijst(true);
    if (!venster.ZoekMail(mailId)
        && !modules.dialogs.confirm(QStringLiteral("Aperak niet gevonden. Aperaks wel weergeven ?")))
        return;
    venster.exec();
}

} // namespace messaging
