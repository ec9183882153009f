#include "messaging/installatie.h"

#include "core/database/dm.h"
#include "core/shell/shell.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "messaging/forms/aperaktonen.h"
#include "messaging/forms/frmedi_lezen.h"
#include "messaging/forms/frmflowavreader.h"
#include "messaging/forms/postvakpagina.h"
#include "platform/actions/dialogs.h"

namespace messaging {

namespace {

// The acknowledgement window the delivery-note page opens. It lives as long
// as the main window.
class Aperakvensters final : public QObject, public core::Berichtvensters {
public:
    Aperakvensters(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::EABAperaks &aperaks, QObject *ouder)
        : QObject(ouder)
        , m_dm(dm)
        , m_vbn(vbn)
        , m_aperaks(aperaks)
    {
    }
    void ToonAperakVanEAB(QWidget *eigenaar, int eab) override { messaging::ToonAperakVanEAB(m_dm, m_vbn, m_aperaks, eigenaar, eab); }

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    deliverynotes::EABAperaks &m_aperaks;
};

} // namespace

void installeer(core::Shell &shell, const deliverynotes::Modules &modules)
{
    core::TDM &dm = modules.dm;
    masterdata::TDM_VBN &vbn = modules.vbn;
    deliverynotes::TDM_EAB &eab = modules.eab;
    installeerPostvakPagina(shell, dm, vbn, eab.aperaks());
    core::Shell *s = &shell; // lives until the program ends
    const auto leesvenster = [s, &dm, &vbn] {
        s->ToonForm([&dm, &vbn](QWidget *eigenaar) { return std::make_unique<TfrmEDI_Lezen>(dm, vbn, eigenaar); });
    };
    shell.menuActie(QStringLiteral("import.edi"), leesvenster);
    shell.menuActie(QStringLiteral("orders.bestandinlezen"), leesvenster);
    shell.menuActie(QStringLiteral("test.resetaperaks"), [s, &dm, &vbn, &eab] {
        TfrmEDI_Lezen lezer(dm, vbn, s->venster());
        eab.aperaks().KoppelAperaks(s->dialogs(), platform::samenvatting(lezer.AperaksOpnieuwInlezen()));
    });
    shell.menuActie(QStringLiteral("extra.eabbron"), [s, &dm, &eab] {
        s->ToonForm([&dm, &eab](QWidget *eigenaar) { return MaakFlowavReaderVoorHuidigeEAB(dm, eab, eigenaar); });
    });
    shell.installeerBerichtLezer([s, &dm, &vbn](const QString &bestand) {
        TfrmEDI_Lezen lezer(dm, vbn, s->venster());
        lezer.ParameterBestandInlezen(bestand);
    });
    shell.installeerVensters(*new Aperakvensters(dm, vbn, eab.aperaks(), shell.venster()));
}

} // namespace messaging
