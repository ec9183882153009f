/*
 * Removes delivery notes, lots and the rows that depend on them, and cuts the links from
 * transactions and order lines. The table-by-table statements come from core builders that take a
 * condition as text; voerUitMet runs them in order within a transaction. Dependent rows go before
 * the rows they are found through, since a subquery on a deleted row finds nothing.
 */
#include "deliverynotes/notes/eabverwijderen.h"

#include "core/database/dm.h"
#include "core/database/eabtabellen.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::voerUit;

namespace {

// Runs the statements in order, `waarde` bound to every placeholder of each:
// the choice they were built from is one fixed fragment that names it.
void voerUitMet(const QSqlDatabase &db, const QStringList &opdrachten, const QVariant &waarde = {})
{
    for (const QString &sql : opdrachten)
        voerUit(db, sql, QVariantList(sql.count(QLatin1Char('?')), waarde));
}

} // namespace

// The condition becomes part of the SQL text and no value is bound, so it must be complete in
// itself, without placeholders.
void VerwijderEABs(const QSqlDatabase &db, const QString &eabVoorwaarde)
{
    InEenTransactie(db, [&] { voerUitMet(db, core::EABVerwijderOpdrachten(eabVoorwaarde)); });
}

void AlleEABsNietVerzonden(core::TDM &dm)
{
    // There is no where clause: every note is changed. With BERICHT empty, BepaalStatus gives 1
    // again; the lots stay as they are.
    dm.ExecSQL(QStringLiteral("update EAB set AANGEMAAKT=NULL, VERZONDEN=NULL, AFGEDRUKT = 'N' , APERAK_STATUS= -1, "
                              "BERICHT = NULL, DOCUMENT_ID=NULL"));
}

void VerwijderEAB(const QSqlDatabase &db, int eab)
{
    InEenTransactie(db, eab, [&] { voerUitMet(db, core::EABVerwijderOpdrachten(QStringLiteral("= ?")), eab); });
}

void VerwijderPartijRijen(const QSqlDatabase &db, int eab, int partij)
{
    // The transaction is given the note, but the statements bind the lot number.
    InEenTransactie(db, eab, [&] { voerUitMet(db, core::PartijRijenVerwijderOpdrachten(QStringLiteral("?")), partij); });
}

bool HeeftEigenEKT(const QSqlDatabase &db, int eab)
{
    return platform::leesWaarde(db, QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX' and EAB = ?"), {eab}).toInt() > 0;
}

void VerwijderEABMetKoppelingen(const QSqlDatabase &db, int eab, bool ektVerwijderen)
{
    InEenTransactie(db, eab, [&] {
        // Only the program's own rows ('QX') go; transactions received from
        // the auction are the auction's record and are released instead.
        if (ektVerwijderen) {
            const QString ekts = QStringLiteral("select NUMMER from EKT where MAIL_ID = 'QX' and EAB = ?");
            // Pictures and sort codes are found through the EKT rows, so those rows must be
            // deleted last.
            voerUit(db, QStringLiteral("delete from EKT_BEELDEN where EKT in (%1)").arg(ekts), {eab});
            voerUit(db, QStringLiteral("delete from EKT_SORTEERKODEN where EKT in (%1)").arg(ekts), {eab});
            voerUit(db, QStringLiteral("delete from EKT where MAIL_ID = 'QX' and EAB = ?"), {eab});
        }
        // Catches every transaction still linked. Without ektVerwijderen that includes the 'QX'
        // rows, which are then released rather than deleted. The change is reported only if a row
        // was touched.
        if (voerUit(db, QStringLiteral("update EKT set VERWERKT = 'N', EAB = NULL where EAB = ?"), {eab}) > 0)
            platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Transacties);
        if (voerUit(db, QStringLiteral("update ORDERS_ITEMS set EAB = NULL where EAB = ?"), {eab}) > 0)
            platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Orders);
        VerwijderEAB(db, eab);
    });
}

Opruiming WezenOpruimen(const QSqlDatabase &db)
{
    Opruiming uit;
    // Which notes go is the database's to find: the lists read everything again.
    InEenTransactie(db, [&] {
        // A note with SOORT null counts as an ordinary note and goes when it has no lots.
        uit.eabs = voerUit(db, QStringLiteral(
            "delete from EAB E where coalesce(E.SOORT, '') <> '3' and not exists (select 1 from EAB_PARTIJEN P where P.EAB = E.NUMMER)"));
        const QString wezen = QStringLiteral(
            "select P.NUMMER from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)");
        // The statements find the lots through this subquery on EAB_PARTIJEN, so the lots
        // themselves may only be deleted afterwards.
        voerUitMet(db, core::PartijRijenVerwijderOpdrachten(wezen));
        uit.partijen = voerUit(db, QStringLiteral(
            "delete from EAB_PARTIJEN P where not exists (select 1 from EAB E where E.NUMMER = P.EAB)"));
    });
    return uit;
}

} // namespace deliverynotes
