#include "deliverynotes/installatie.h"

#include "core/shell.h"
#include "deliverynotes/forms/fetiketten.h"

namespace deliverynotes {

// The note buttons, the note list and the letter-number stock are the main
// window's own: it opens the editor (TfrmAanvoerbrief) itself with the
// page's choices, and the letter-number window with its stock panel.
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
}

} // namespace deliverynotes
