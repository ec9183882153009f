#include "deliverynotes/clocktransactions/eabuitekt.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"

namespace deliverynotes {

int FactuurVanEKT(const QSqlDatabase &db, int ekt)
{
    return platform::leesWaarde(db, QStringLiteral("select first 1 FACTUUR from EKT where NUMMER = ?"), {ekt}).toInt();
}

int MaakEABUitEKT(platform::Dialogs &dlg, TDM_EAB &module, const std::vector<int> &transacties, const TEABUitEKTKeuze &keuze)
{
    int nota = 0;
    int brieven = 1;
    // A first run's letter code is asked before the note's rows are written.
    module.barcodes().BrievenVoorbereiden(dlg, keuze.veiling);
    InEenTransactie(module.sqlConn(), [&] {
        for (int p = 1; p <= int(transacties.size()); ++p) {
            const int ekt = transacties[p - 1];
            const bool nieuweBrief = StartNieuweBrief(p, keuze.veiling);
            if (nieuweBrief)
                ++brieven;
            const auto transport = core::CodeToTransportmiddel(
                platform::leesWaarde(module.sqlConn(), QStringLiteral("select first 1 TRANSPORTMIDDEL from EKT where NUMMER = ?"), {ekt}).toInt());
            if (module.ekt().EKTTransactieToevoegen(dlg, nota, ekt, keuze.veiling, keuze.vestiging, keuze.aanvoerType, keuze.berichtType, transport,
                                              nieuweBrief))
                nota = module.HuidigeEAB();
        }
        if (nota == 0)
            return;
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set AANTAL_PARTIJEN = (select count(*) from EAB_PARTIJEN where EAB = ?) where NUMMER = ?"),
                        {nota, nota});
        module.ekt().BerekenKarrenEnBrievenUitEKT(dlg, nota);
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set BRIEVEN_OP_KAR = ? where NUMMER = ?"), {brieven, nota});
        platform::voerUit(module.sqlConn(), QStringLiteral("delete from EKT_FACTUURREGELS where TRANSACTIE in (select NUMMER from EKT where EAB = ?) and "
                                                         "FACTUUR in (select NUMMER from EKT_FACTUUR where VERWERKT = 'N')"),
                        {nota});
    });
    if (nota != 0)
        module.OpenEAB(nota);
    return nota;
}

} // namespace deliverynotes
