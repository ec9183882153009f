#include "imagebank/installatie.h"

#include "core/database/dm.h"
#include "core/shell/shell.h"
#include "deliverynotes/modules.h"
#include "imagebank/forms/accounts/dlgbbaccount.h"
#include "imagebank/forms/accounts/frmbbaccounts.h"
#include "imagebank/forms/service/frmbvwsfhic.h"
#include "imagebank/forms/photobook/frmqxbeeldbank2.h"
#include "imagebank/forms/vensters.h"

namespace imagebank {

void installeer(core::Shell &shell, const deliverynotes::Modules &modules)
{
    core::TDM &dm = modules.dm;
    masterdata::TDM_VBN &vbn = modules.vbn;
    deliverynotes::TDM_EAB &eab = modules.eab;
    shell.menuActie(QStringLiteral("beheer.beeldbankaccounts"), [&shell, &dm] {
        shell.ToonForm([&dm](QWidget *eigenaar) { return std::make_unique<TfrmBBAccounts>(dm, eigenaar); }, dm.cdsBBAccounts);
    });
    // The menu's check is of the first account; the image-bank windows check
    // the account they work with.
    shell.menuActie(QStringLiteral("extra.beeldbankcontrole"), [&dm] { TestBeeldbankAccount(dm, 1); });

    // The windows (and the photo check) that the product form, the
    // delivery-note editor and the main window's delivery-note page open.
    // They live as long as the main window.
    shell.installeerVensters(*new Vensters(dm, vbn, eab, shell.venster()));
    // The photo book has one entry per bank; each opens the same window.
    const QList<std::pair<const char *, int>> fotoboeken{
        {"beheer.fotoboek", 0}, {"beheer.fotoboek.beeldid", 1}, {"beheer.fotoboek.plantion", 2}};
    for (const auto &fotoboek : fotoboeken) {
        const int bank = fotoboek.second;
        shell.menuActie(QString::fromLatin1(fotoboek.first), [&shell, &dm, &vbn, bank] {
            shell.ToonForm([&dm, &vbn, bank](QWidget *eigenaar) { return std::make_unique<TfrmQXBeeldbank2>(dm, vbn, eigenaar, bank); },
                           dm.cdsBeelden);
        });
    }
}

} // namespace imagebank
