#include "imagebank/installatie.h"

#include "core/dm.h"
#include "core/shell.h"
#include "imagebank/forms/frmqxbeeldbank2.h"
#include "imagebank/forms/vensters.h"

namespace imagebank {

void installeer(core::Shell &shell)
{
    // The windows that the product form, the delivery-note editor and the
    // main window's delivery-note page open.
    static Vensters vensters;
    core::zetBeeldbankvensters(&vensters);
    shell.menuActie(QStringLiteral("beheer.fotoboek"), [&shell] {
        shell.ToonForm([](QWidget *eigenaar) { return std::make_unique<TfrmQXBeeldbank2>(eigenaar, 0); }, core::DM->cdsBeelden);
    });
}

} // namespace imagebank
