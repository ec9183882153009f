/*
 * Hangs three menu items and a file callback on the main window, all of them using the same
 * reading form. Two items show that form; the reset item and the callback each make a short-lived
 * one and call it directly.
 */
#include "berichtenmenu.h"

#include "core/forms/frmmain.h"
#include "messaging/aperakkoppeling.h"
#include "messaging/forms/frmedi_lezen.h"
#include "platform/dialogs.h"
#include "platform/logging.h"

void KoppelBerichtenMenu(core::TfrmMain &frmMain)
{
    // A path that is not found is logged and skipped, so the items after it are still connected.
    const auto koppel = [&](const QStringList &pad, std::function<void()> actie) {
        if (!frmMain.RegistreerMenuActie(pad, std::move(actie)))
            platform::Log::warning(platform::LogChannel::General,
                                   QStringLiteral("Menu-item niet gevonden: ") + pad.join(QStringLiteral(" > ")));
    };
    const auto leesvenster = [&frmMain] { frmMain.ToonForm<messaging::TfrmEDI_Lezen>(); };
    koppel({QStringLiteral("Gegevensbeheer"), QStringLiteral("Import"), QStringLiteral("EDI-Bestanden inlezen")},
           leesvenster);
    koppel({QStringLiteral("Orders"), QStringLiteral("Bestand inlezen...")}, leesvenster);
    // "Klaar" appears only when both steps have returned without an exception.
    koppel({QStringLiteral("Testfuncties"), QStringLiteral("Reset Aperaks")}, [&frmMain] {
        messaging::TfrmEDI_Lezen lezer(&frmMain);
        lezer.AperaksOpnieuwInlezen();
        messaging::KoppelAperaks();
        platform::dialogs().showMessage(QStringLiteral("Klaar"));
    });
    frmMain.BerichtBestandInlezen = [&frmMain](const QString &bestand) {
        messaging::TfrmEDI_Lezen lezer(&frmMain);
        lezer.ParameterBestandInlezen(bestand);
    };
}
