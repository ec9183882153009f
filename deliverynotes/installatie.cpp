#include "deliverynotes/installatie.h"

#include "core/plantenpaspoortvenster.h"
#include "core/shell.h"
#include "deliverynotes/berichtenverzenden.h"
#include "deliverynotes/forms/fetiketten.h"
#include "deliverynotes/forms/frmplantenpaspoort.h"

namespace deliverynotes {

// The note buttons, the note list and the letter-number stock are the main
// window's own: it opens the editor (TfrmAanvoerbrief) itself with the
// page's choices, and the letter-number window with its stock panel. The
// product list opens the plant-passport window through core.
void installeer(core::Shell &shell)
{
    // Labels, signed with the grower number of the main window's active page.
    shell.menuActie(QStringLiteral("etiketten.aanmaken"), [&shell] {
        const QString kwekernummer = QString::number(shell.GekozenKwekernummer());
        shell.ToonForm([&kwekernummer](QWidget *eigenaar) {
            auto form = std::make_unique<TFEtiketten>(eigenaar);
            form->SetKwekernummer(kwekernummer);
            return form;
        });
    });
    // The send run's first step: the waiting notes and their clock transactions.
    shell.installeerVerzendstap(&VerzendWachtendeEABs);
    core::zetPlantenpaspoortOpener([](QWidget *eigenaar, int vbnCode, int produkt, int naw, bool alleenZichtbaar) {
        TfrmPlantenpaspoort venster(eigenaar, vbnCode, produkt, naw, alleenZichtbaar, QString(), QString(), 1, false, 1);
        venster.exec();
    });
}

} // namespace deliverynotes
