#include "imagebank/installatie.h"

#include "core/beeldservice.h"
#include "core/dm.h"
#include "core/shell.h"
#include "imagebank/beeldbankservice.h"
#include "imagebank/forms/frmbbaccounts.h"
#include "imagebank/forms/frmqxbeeldbank2.h"
#include "imagebank/forms/vensters.h"

namespace imagebank {

void installeer(core::Shell &shell)
{
    // The real image web service for the windows below the image bank.
    static BeeldbankService service;
    core::zetBeeldservice(&service);
    masterdata::setBeeldcontrole(std::make_unique<BeeldbankBeeldcontrole>());

    shell.menuActie(QStringLiteral("beheer.beeldbankaccounts"), [&shell] { shell.ToonForm<TfrmBBAccounts>(core::DM->cdsBBAccounts); });
    shell.menuActie(QStringLiteral("extra.beeldbankcontrole"), [] { core::beeldservice().TestBeeldbankAccount(); });

    // The windows that the product form, the delivery-note editor and the
    // main window's delivery-note page open.
    static Vensters vensters;
    core::zetBeeldbankvensters(&vensters);
    shell.menuActie(QStringLiteral("beheer.fotoboek"), [&shell] {
        shell.ToonForm([](QWidget *eigenaar) { return std::make_unique<TfrmQXBeeldbank2>(eigenaar, 0); }, core::DM->cdsBeelden);
    });
}

} // namespace imagebank
