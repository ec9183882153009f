#include "imagebank/installatie.h"

#include "core/dm.h"
#include "core/shell.h"
#include "imagebank/forms/dlgbbaccount.h"
#include "imagebank/forms/frmbbaccounts.h"
#include "imagebank/forms/frmbvwsfhic.h"
#include "imagebank/forms/frmqxbeeldbank2.h"
#include "imagebank/forms/vensters.h"

namespace imagebank {

void installeer(core::Shell &shell, deliverynotes::TDM_EAB &eab)
{
    shell.menuActie(QStringLiteral("beheer.beeldbankaccounts"), [&shell] { shell.ToonForm<TfrmBBAccounts>(core::DM->cdsBBAccounts); });
    // The menu's check is of the first account; the image-bank windows check
    // the account they work with.
    shell.menuActie(QStringLiteral("extra.beeldbankcontrole"), [] { TestBeeldbankAccount(1); });

    // The windows (and the photo check) that the product form, the
    // delivery-note editor and the main window's delivery-note page open.
    // They live as long as the main window.
    shell.installeerVensters(*new Vensters(eab, shell.venster()));
    // The photo book has one entry per bank; each opens the same window.
    const QList<std::pair<const char *, int>> fotoboeken{
        {"beheer.fotoboek", 0}, {"beheer.fotoboek.beeldid", 1}, {"beheer.fotoboek.plantion", 2}};
    for (const auto &fotoboek : fotoboeken) {
        const int bank = fotoboek.second;
        shell.menuActie(QString::fromLatin1(fotoboek.first), [&shell, bank] {
            shell.ToonForm([bank](QWidget *eigenaar) { return std::make_unique<TfrmQXBeeldbank2>(eigenaar, bank); }, core::DM->cdsBeelden);
        });
    }
}

} // namespace imagebank
