/*
 * Counts, announces and deletes delivery notes and orders older than a chosen date. The window
 * takes its starting dates from `Beginwaarden`, gets counts and a question from `Voorbereiden`,
 * and hands the choice and those counts to `Uitvoeren`, which deletes, notifies open lists and
 * reports the result. `PerRecord` deletes key by key, together with the rows that hang on each
 * key, while `VoerUit` sweeps up stray rows with one statement. Both write to the same log, and
 * failed statements are counted while the work goes on.
 */
#include "core/maintenance/opschonen.h"

#include "core/helpers/datumtijd.h"
#include "core/database/dm.h"
#include "core/database/eabtabellen.h"
#include "core/database/ordertabellen.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QSqlRecord>

#include <vector>

namespace core {

DataOpschonen::DataOpschonen(TDM &dm)
    : m_dm(dm)
{
}

DataOpschonen::Keuze DataOpschonen::Beginwaarden(const QDate &vandaag)
{
    TotalenTellen();
    Keuze keuze;
    // This is 365 days rather than a calendar year: 1 March 2024 gives 2 March 2023. The order
    // date keeps this value when there are no orders.
    keuze.eabDatum = vandaag.addDays(-365);
    keuze.orderDatum = keuze.eabDatum;
    AantallenTellen(keuze);

    const QDateTime oudsteEAB = m_dm.Get_DateValue(QStringLiteral("select min(AANVOERDATUM) from EAB"));
    // With no notes there is no oldest date; an invalid result is replaced by the date of
    // `NulDatumTijd`.
    keuze.eabDatum = oudsteEAB.isValid() ? oudsteEAB.date() : NulDatumTijd().date();
    m_log.prepend(QStringLiteral("De oudste EAB in de database is van ")
                  + m_dm.Get_StrValue(QStringLiteral("select min(AANVOERDATUM) from EAB ")));
    if (m_totaalOrders > 0) {
        keuze.orderDatum = m_dm.Get_DateValue(QStringLiteral("select min(TIJDSTEMPEL) from ORDERS")).date();
        m_log.prepend(QStringLiteral("De oudste order in de database is van ")
                      + m_dm.Get_StrValue(QStringLiteral("select min(TIJDSTEMPEL) from ORDERS ")));
    }
    return keuze;
}

void DataOpschonen::TotalenTellen()
{
    m_totaalEAB = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from EAB "));
    m_totaalOrders = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from ORDERS "));
}

DataOpschonen::Aantallen DataOpschonen::AantallenTellen(const Keuze &keuze)
{
    // The limit is the start of the chosen day and the comparison is strict: for 1 June, a row of
    // 31 May 23:59 counts and one of 1 June 00:00 does not.
    Aantallen aantallen;
    if (keuze.eab)
        aantallen.eab = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from EAB where AANVOERDATUM < ?"),
                                          {keuze.eabDatum.startOfDay()});
    if (keuze.orders)
        aantallen.orders = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from ORDERS where TIJDSTEMPEL < ?"),
                                             {keuze.orderDatum.startOfDay()});
    return aantallen;
}

int DataOpschonen::Verwijderen(const Keuze &keuze, const Aantallen &aantallen)
{
    int mislukt = 0;
    // The count only decides whether this group is handled at all. The rows are selected again by
    // date, so the number deleted can differ from the number announced. At 0 the sweep for stray
    // rows is skipped too.
    if (keuze.eab && aantallen.eab > 0) {
        // Every old note with every row that hangs on it, as any deletion of a note.
        mislukt += PerRecord(QStringLiteral("select NUMMER from EAB where AANVOERDATUM < '%1' order by NUMMER").arg(DatumToStr(keuze.eabDatum)),
                             EABVerwijderOpdrachten(QStringLiteral("= ?")));
        // The acknowledgements of notes that are gone, each with its error lines.
        mislukt += PerRecord(QStringLiteral("select NUMMER from APERAK where EAB not in (select NUMMER from EAB)"),
                             {QStringLiteral("delete from APERAK_FOUTREGELS where APERAK = ?"), QStringLiteral("delete from APERAK where NUMMER = ?")});
        // One statement covers the whole table, so a failure adds one, however many rows it
        // concerned.
        mislukt += VoerUit(QStringLiteral("delete from APERAK_FOUTREGELS where APERAK not in (select nummer from APERAK)")) ? 0 : 1;
    }
    if (keuze.orders && aantallen.orders > 0) {
        QStringList opdrachten;
        for (const QString &tabel : OrderregelTabellen())
            opdrachten << QStringLiteral("Delete from ") + tabel + QStringLiteral(" where ordernummer = ?");
        // Goes last in the list, because `PerRecord` runs the statements in order and the lines
        // must be gone before their order.
        opdrachten << QStringLiteral("delete from ORDERS where NUMMER = ?");
        mislukt += PerRecord(QStringLiteral("select NUMMER from ORDERS where TIJDSTEMPEL < '%1' order by NUMMER").arg(DatumToStr(keuze.orderDatum)),
                             opdrachten);
        // Lines an earlier deletion of their order left behind.
        for (const QString &tabel : OrderregelTabellen())
            mislukt += VoerUit(QStringLiteral("Delete from ") + tabel + QStringLiteral(" where ordernummer not in ( select nummer from orders )")) ? 0 : 1;
    }
    return mislukt;
}

int DataOpschonen::PerRecord(const QString &sleutels, const QStringList &opdrachten)
{
    m_log.prepend(QStringLiteral("uitvoeren : ") + sleutels);
    // All keys are read before the first deletion, so the loop below works through a fixed list.
    const std::vector<QSqlRecord> records = platform::SqlOpdracht(m_dm.sqlConn(), sleutels).rijen();
    // Overwrites the "uitvoeren" line added just above, so nothing else may be logged in between.
    m_log.first() = QStringLiteral("UITGEVOERD: %1 [%2]").arg(sleutels).arg(records.size());
    std::vector<int> rijen(std::size_t(opdrachten.size()), 0);
    int mislukt = 0;
    for (const QSqlRecord &record : records) {
        // Between two records everything is whole: a stop asked by the session ends here.
        platform::stopAlsAfsluitenGevraagd(QStringLiteral("Opschonen"));
        const QVariant sleutel = record.value(0);
        // Row counts are kept apart per record and added to the totals only after the commit, so a
        // record that was rolled back does not count as deleted.
        std::vector<int> ditRecord(rijen.size(), 0);
        // Declared outside the `try` so that the handler can tell which statement failed. With two
        // statements, 1 means the second one failed; 2 means both ran and the commit failed, and
        // the log then names the SELECT instead.
        qsizetype bezig = 0;
        try {
            platform::TransactionScope transactie(m_dm.verbinding());
            for (; bezig < opdrachten.size(); ++bezig)
                ditRecord[std::size_t(bezig)] = platform::SqlOpdracht(m_dm.sqlConn(), opdrachten[bezig]).voerUit({sleutel});
            platform::Vastleggen(transactie, QStringLiteral("Niet verwijderd"));
        } catch (const platform::VerbindingVerbroken &) {
            // Without the database nothing more goes: what went, went whole.
            throw;
        } catch (const platform::SqlFout &fout) {
            // This record stays whole; the next one follows.
            ++mislukt;
            m_log.prepend(QStringLiteral("ERROR: %1 (%2) ").arg(opdrachten.value(bezig, sleutels), sleutel.toString()) + fout.reden());
            continue;
        }
        for (std::size_t i = 0; i < rijen.size(); ++i)
            rijen[i] += ditRecord[i];
    }
    // Each line goes on top, so the last statement, which deletes the main record, ends up above
    // those for its dependent rows.
    for (qsizetype i = 0; i < opdrachten.size(); ++i)
        m_log.prepend(QStringLiteral("UITGEVOERD: %1 [%2]").arg(opdrachten[i]).arg(rijen[std::size_t(i)]));
    return mislukt;
}

DataOpschonen::Voorstel DataOpschonen::Voorbereiden(const Keuze &keuze)
{
    const Aantallen aantallen = AantallenTellen(keuze);
    // Covers unticked boxes as well as dates with nothing before them. The action ends here, so
    // below at least one count is above 0 and the final `else` means notes only.
    if (aantallen.eab == 0 && aantallen.orders == 0)
        platform::stopMetMelding(QStringLiteral("Vink aan wat er verwijderd moet worden, of pas de datums aan."));
    const QString einde = QStringLiteral(" Weet u het zeker ? (Gegevens worden definitief verwijderd (!)");
    QString vraag;
    if (aantallen.eab > 0 && aantallen.orders > 0)
        vraag = QStringLiteral("Er worden %1 EAB's en %2 Orders verwijderd.").arg(aantallen.eab).arg(aantallen.orders);
    else if (aantallen.orders > 0)
        vraag = QStringLiteral("Er worden %1 Orders verwijderd.").arg(aantallen.orders);
    else
        vraag = QStringLiteral("Er worden %1 EAB's verwijderd.").arg(aantallen.eab);
    return {aantallen, vraag + einde};
}

void DataOpschonen::Uitvoeren(const Keuze &keuze, const Aantallen &aantallen, platform::Dialogs &dialogs)
{
    const int mislukt = Verwijderen(keuze, aantallen);
    // Open lists show what is left.
    if (aantallen.eab > 0) {
        // Lists are told even when some records failed, since the others have already been
        // committed.
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Notas);
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Aperaks);
    }
    if (aantallen.orders > 0)
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Orders);
    if (mislukt > 0)
        dialogs.error(QStringLiteral("De gegevens zijn niet volledig opgeschoond: %1 opdracht(en) mislukt. "
                                     "De redenen staan in het logboek van dit venster.").arg(mislukt));
    else
        dialogs.showMessage(QStringLiteral("De gegevens zijn opgeschoond"));
    // The totals are stored values, not live queries, so they are counted again after the
    // deletion.
    TotalenTellen();
}

bool DataOpschonen::VoerUit(const QString &sql)
{
    // Logged before running, then replaced by the result, so each statement that succeeds or fails
    // with an `SqlFout` leaves one line.
    m_log.prepend(QStringLiteral("uitvoeren : ") + sql);
    try {
        const int rijen = m_dm.ExecSQL(sql);
        m_log.first() = QStringLiteral("UITGEVOERD: %1 [%2]").arg(sql).arg(rijen);
        return true;
    } catch (const platform::SqlFout &fout) {
        // The next statement still runs; the log line carries the reason.
        m_log.first() = QStringLiteral("ERROR: %1 ").arg(sql) + fout.reden();
        return false;
    }
}

} // namespace core
