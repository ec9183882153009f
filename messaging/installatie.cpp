#include "messaging/installatie.h"

#include "core/dm.h"
#include "core/shell.h"
#include "deliverynotes/aperakkoppeling.h"
#include "messaging/forms/aperaktonen.h"
#include "messaging/forms/frmedi_lezen.h"
#include "messaging/forms/frmflowavreader.h"
#include "messaging/forms/postvakpagina.h"
#include "platform/dialogs.h"

namespace messaging {

namespace {

// The acknowledgement window the delivery-note page opens.
class Aperakvensters final : public core::Berichtvensters {
public:
    void ToonAperakVanEAB(QWidget *eigenaar, int eab) override { messaging::ToonAperakVanEAB(eigenaar, eab); }
};

} // namespace

void installeer(core::Shell &shell, deliverynotes::TDM_EAB &eab)
{
    installeerPostvakPagina(shell);
    core::Shell *s = &shell; // lives until the program ends
    const auto leesvenster = [s] { s->ToonForm<TfrmEDI_Lezen>(); };
    shell.menuActie(QStringLiteral("import.edi"), leesvenster);
    shell.menuActie(QStringLiteral("orders.bestandinlezen"), leesvenster);
    shell.menuActie(QStringLiteral("test.resetaperaks"), [s] {
        TfrmEDI_Lezen lezer(s->venster());
        const QString details = platform::samenvatting(lezer.AperaksOpnieuwInlezen());
        deliverynotes::KoppelAperaksAanEABs(*core::DM);
        platform::dialogs().showMessage(details.isEmpty() ? QStringLiteral("Klaar") : QStringLiteral("Klaar\n\n") + details);
    });
    shell.menuActie(QStringLiteral("extra.eabbron"), [s, &eab] {
        s->ToonForm([&eab](QWidget *eigenaar) { return MaakFlowavReaderVoorHuidigeEAB(eab, eigenaar); });
    });
    shell.installeerBerichtLezer([s](const QString &bestand) {
        TfrmEDI_Lezen lezer(s->venster());
        lezer.ParameterBestandInlezen(bestand);
    });
    static Aperakvensters vensters; // holds nothing: one serves every shell
    shell.installeerVensters(vensters);
}

} // namespace messaging
