#include "deliverynotes/eabverwijderen.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "deliverynotes/transactie.h"

namespace deliverynotes {

namespace {

void verwijderKinderenVanPartijen(const QString &partijen)
{
    for (const char *tabel : {"EAB_PARTIJ_SORTEERKODEN", "EAB_PARTIJ_BEELDEN", "EAB_PARTIJ_BRIEF"})
        core::DM->ExecSQL(QStringLiteral("delete from %1 where PARTIJ in (%2)").arg(QLatin1String(tabel), partijen));
}

} // namespace

void VerwijderEAB(int eab)
{
    const QString n = core::IntToSQL(eab);
    const QString partijen = QStringLiteral("select NUMMER from EAB_PARTIJEN where EAB = ") + n;
    const QString karren = QStringLiteral("select NUMMER from KARREN where EAB = ") + n;
    const QString brieven = QStringLiteral("select NUMMER from BRIEVEN where EAB = ") + n;
    InEenTransactie([&] {
        verwijderKinderenVanPartijen(partijen);
        core::DM->ExecSQL(QStringLiteral("delete from EAB_PARTIJ_BRIEF where BRIEF in (%1)").arg(brieven));
        core::DM->ExecSQL(QStringLiteral("delete from EAB_KAR_BRIEF where KAR in (%1) or BRIEF in (%2)").arg(karren, brieven));
        core::DM->ExecSQL(QStringLiteral("delete from KARREN where EAB = ") + n);
        core::DM->ExecSQL(QStringLiteral("delete from BRIEVEN where EAB = ") + n);
        core::DM->ExecSQL(QStringLiteral("delete from EAB_MONSTERKAR_BEELDEN where EAB = ") + n);
        core::DM->ExecSQL(QStringLiteral("delete from EAB_PARTIJEN where EAB = ") + n);
        core::DM->ExecSQL(QStringLiteral("delete from EAB where NUMMER = ") + n);
    });
}

void VerwijderPartijRijen(int partij)
{
    InEenTransactie([&] { verwijderKinderenVanPartijen(core::IntToSQL(partij)); });
}

bool HeeftEigenEKT(int eab)
{
    return core::DM->Get_IntValue(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX' and EAB = ") + core::IntToSQL(eab)) > 0;
}

void VerwijderEABMetKoppelingen(int eab, bool ektVerwijderen)
{
    const QString n = core::IntToSQL(eab);
    InEenTransactie([&] {
        // Only the program's own rows ('QX') go; transactions received from
        // the auction are the auction's record and are released instead.
        if (ektVerwijderen) {
            const QString ekts = QStringLiteral("select NUMMER from EKT where MAIL_ID = 'QX' and EAB = ") + n;
            core::DM->ExecSQL(QStringLiteral("delete from EKT_BEELDEN where EKT in (%1)").arg(ekts));
            core::DM->ExecSQL(QStringLiteral("delete from EKT_SORTEERKODEN where EKT in (%1)").arg(ekts));
            core::DM->ExecSQL(QStringLiteral("delete from EKT where MAIL_ID = 'QX' and EAB = ") + n);
        }
        core::DM->ExecSQL(QStringLiteral("update EKT set VERWERKT = 'N', EAB = NULL where EAB = ") + n);
        core::DM->ExecSQL(QStringLiteral("update ORDERS_ITEMS set EAB = NULL where EAB = ") + n);
        VerwijderEAB(eab);
    });
}

Opruiming WezenOpruimen()
{
    Opruiming uit;
    InEenTransactie([&] {
        uit.eabs = core::DM->ExecSQL(QStringLiteral(
            "delete from EAB E where coalesce(E.SOORT, '') <> '3' and not exists (select 1 from EAB_PARTIJEN P where P.EAB = E.NUMMER)"));
        const QString wezen = QStringLiteral(
            "select P.NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)");
        verwijderKinderenVanPartijen(wezen);
        uit.partijen = core::DM->ExecSQL(QStringLiteral(
            "delete from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)"));
    });
    return uit;
}

} // namespace deliverynotes
