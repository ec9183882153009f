#include "imagebank/installatie.h"

#include "core/beeldservice.h"
#include "core/dm.h"
#include "core/shell.h"
#include "imagebank/beeldbankservice.h"
#include "imagebank/forms/frmbbaccounts.h"

namespace imagebank {

void installeer(core::Shell &shell)
{
    // The real image web service for the windows below the image bank.
    static BeeldbankService service;
    core::zetBeeldservice(&service);

    shell.menuActie(QStringLiteral("beheer.beeldbankaccounts"), [&shell] { shell.ToonForm<TfrmBBAccounts>(core::DM->cdsBBAccounts); });
    shell.menuActie(QStringLiteral("extra.beeldbankcontrole"), [] { core::beeldservice().TestBeeldbankAccount(); });
}

} // namespace imagebank
