#include "deliverynotes/installatie.h"

#include "core/dm.h"
#include "core/dmalg.h"
#include "core/shell.h"
#include "deliverynotes/forms/frmaanvoerbrief.h"
#include "deliverynotes/forms/frmbriefnummers.h"
#include "deliverynotes/notaknoppen.h"

namespace deliverynotes {

void installeer(core::Shell &shell)
{
    core::Shell *s = &shell;
    shell.installeerNieuweAanvoerbrief([s](int tag, const QString &pagina) {
        const auto kwekers = [](core::TVeiling veiling) {
            QStringList nummers;
            if (core::DMAlg) {
                for (const core::EigenKwekernummer &eigen : std::as_const(core::DMAlg->EigenKwekernummers)) {
                    if (eigen.veiling == veiling)
                        nummers << eigen.kwekernummer;
                }
            }
            return nummers;
        };
        const std::optional<NieuweEABKeuze> keuze = KeuzeVanNotaknop(tag, pagina, kwekers);
        if (!keuze)
            return;
        s->ToonForm([&](QWidget *eigenaar) { return std::make_unique<TfrmAanvoerbrief>(eigenaar, *keuze); });
    });
    shell.menuActie(QStringLiteral("beheer.briefnummers"), [s] { s->ToonForm<TfrmBriefnummers>(core::DM->cdsBriefnummers); });
}

} // namespace deliverynotes
