#include "deliverynotes/notes/eabuitorders.h"

#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/abort.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"

namespace deliverynotes {

bool StartNieuweBrief(int positie, core::TVeiling veiling)
{
    const int perBrief = veiling == core::TVeiling::Aalsmeer ? 4 : 5;
    return positie >= 2 && positie % perBrief == 1;
}

int MaakEABUitOrders(platform::Dialogs &dlg, TDM_EAB &module, const std::vector<TOrderregel> &regels, const TEABUitOrdersKeuze &keuze, bool openToestaan)
{
    int nota = 0;
    int brieven = 1;
    // A first run's letter code is asked before the note's rows are written.
    module.barcodes().BrievenVoorbereiden(dlg, keuze.veiling);
    InEenTransactie(module.sqlConn(), [&] {
        for (int p = 1; p <= int(regels.size()); ++p) {
            const TOrderregel &regel = regels[p - 1];
            const bool nieuweBrief = StartNieuweBrief(p, keuze.veiling);
            if (nieuweBrief)
                ++brieven;
            if (module.bestellingen().BestellingToevoegen(dlg, nota, regel.order, regel.item, keuze.veiling, keuze.vestiging, keuze.aanvoerType,
                                           keuze.berichtType, regel.transport, nieuweBrief, openToestaan))
                nota = module.HuidigeEAB();
        }
        if (nota == 0)
            return;
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set AANTAL_PARTIJEN = (select count(*) from EAB_PARTIJEN where EAB = ?) where NUMMER = ?"),
                        {nota, nota});
        module.bestellingen().BerekenKarrenEnBrieven(dlg, nota, brieven);
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set BRIEVEN_OP_KAR = ? where NUMMER = ?"), {brieven, nota});
    });
    if (nota != 0)
        module.OpenEAB(nota);
    return nota;
}

void BestellingToevoegenAanNota(platform::Dialogs &dlg, TDM_EAB &module, int eab, int order, int item)
{
    if (module.HuidigeEAB() != eab)
        module.OpenEAB(eab);
    EABSoorten &soort = module.soorten();
    if (!module.bestellingen().BestellingToevoegen(dlg, eab, order, item, soort.GetVeiling(), soort.GetEindvestiging(), soort.GetAanvoerType(),
                                                   soort.GetBerichtType(), soort.GetTransportmiddel(), false, false))
        platform::abortSilently(QStringLiteral("Bestelling %1 regel %2 niet toegevoegd aan EAB %3").arg(order).arg(item).arg(eab));
}

} // namespace deliverynotes
