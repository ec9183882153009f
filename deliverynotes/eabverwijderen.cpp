/*
 * Deletes notes and lots with their dependent rows by running lists of SQL statements inside a
 * transaction. The core functions supply the statements; this code supplies the condition and
 * guards the order. Deleting a note with its links first detaches transactions and order lines and
 * then follows the same path as a plain delete. The clean-up looks for notes without lots and for
 * lots without a note.
 */
#include "deliverynotes/eabverwijderen.h"

#include "core/dm.h"
#include "core/eabtabellen.h"
#include "core/sqlliteral.h"
#include "deliverynotes/transactie.h"

namespace deliverynotes {

namespace {

void voerUit(const QStringList &opdrachten)
{
    for (const QString &sql : opdrachten)
        core::DM->ExecSQL(sql);
}

} // namespace

// The condition brings its own operator: VerwijderEAB passes "= 12" for note 12.
void VerwijderEABs(const QString &eabVoorwaarde)
{
    InEenTransactie([&] { voerUit(core::EABVerwijderOpdrachten(eabVoorwaarde)); });
}

void VerwijderEAB(int eab)
{
    VerwijderEABs(QStringLiteral("= ") + core::IntToSQL(eab));
}

void VerwijderPartijRijen(int partij)
{
    InEenTransactie([&] { voerUit(core::PartijRijenVerwijderOpdrachten(core::IntToSQL(partij))); });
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
            // Pictures and sort codes are found through their EKT rows, so those rows can go only
            // after both.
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
        // Kind '3' is spared because MaakVerwijderingsEAB makes such notes without lots. The
        // coalesce lets a null SOORT pass the test, which a plain comparison would not.
        uit.eabs = core::DM->ExecSQL(QStringLiteral(
            "delete from EAB E where coalesce(E.SOORT, '') <> '3' and not exists (select 1 from EAB_PARTIJEN P where P.EAB = E.NUMMER)"));
        const QString wezen = QStringLiteral(
            "select P.NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)");
        // The dependent rows go first: once the orphaned lots are deleted, this subquery no longer
        // finds them.
        voerUit(core::PartijRijenVerwijderOpdrachten(wezen));
        uit.partijen = core::DM->ExecSQL(QStringLiteral(
            "delete from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)"));
    });
    return uit;
}

} // namespace deliverynotes
