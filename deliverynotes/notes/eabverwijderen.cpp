#include "deliverynotes/notes/eabverwijderen.h"

#include "core/database/eabtabellen.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::voerUit;

namespace {

// Runs the statements in order, `waarde` bound to every placeholder of each:
// the choice they were built from is one fixed fragment that names it.
void voerUitMet(const QStringList &opdrachten, const QVariant &waarde = {})
{
    for (const QString &sql : opdrachten)
        voerUit(sql, QVariantList(sql.count(QLatin1Char('?')), waarde));
}

} // namespace

void VerwijderEABs(const QString &eabVoorwaarde)
{
    InEenTransactie([&] { voerUitMet(core::EABVerwijderOpdrachten(eabVoorwaarde)); });
}

void VerwijderEAB(int eab)
{
    InEenTransactie([&] { voerUitMet(core::EABVerwijderOpdrachten(QStringLiteral("= ?")), eab); });
}

void VerwijderPartijRijen(int partij)
{
    InEenTransactie([&] { voerUitMet(core::PartijRijenVerwijderOpdrachten(QStringLiteral("?")), partij); });
}

bool HeeftEigenEKT(int eab)
{
    return platform::leesWaarde(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX' and EAB = ?"), {eab}).toInt() > 0;
}

void VerwijderEABMetKoppelingen(int eab, bool ektVerwijderen)
{
    InEenTransactie([&] {
        // Only the program's own rows ('QX') go; transactions received from
        // the auction are the auction's record and are released instead.
        if (ektVerwijderen) {
            const QString ekts = QStringLiteral("select NUMMER from EKT where MAIL_ID = 'QX' and EAB = ?");
            voerUit(QStringLiteral("delete from EKT_BEELDEN where EKT in (%1)").arg(ekts), {eab});
            voerUit(QStringLiteral("delete from EKT_SORTEERKODEN where EKT in (%1)").arg(ekts), {eab});
            voerUit(QStringLiteral("delete from EKT where MAIL_ID = 'QX' and EAB = ?"), {eab});
        }
        voerUit(QStringLiteral("update EKT set VERWERKT = 'N', EAB = NULL where EAB = ?"), {eab});
        if (voerUit(QStringLiteral("update ORDERS_ITEMS set EAB = NULL where EAB = ?"), {eab}) > 0)
            platform::Wijzigingen::meld(platform::Gegevens::Orders);
        VerwijderEAB(eab);
    });
}

Opruiming WezenOpruimen()
{
    Opruiming uit;
    InEenTransactie([&] {
        uit.eabs = voerUit(QStringLiteral(
            "delete from EAB E where coalesce(E.SOORT, '') <> '3' and not exists (select 1 from EAB_PARTIJEN P where P.EAB = E.NUMMER)"));
        const QString wezen = QStringLiteral(
            "select P.NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)");
        voerUitMet(core::PartijRijenVerwijderOpdrachten(wezen));
        uit.partijen = voerUit(QStringLiteral(
            "delete from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)"));
    });
    return uit;
}

} // namespace deliverynotes
