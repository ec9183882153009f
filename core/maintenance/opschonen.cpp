#include "core/maintenance/opschonen.h"

#include "core/helpers/datumtijd.h"
#include "core/database/dm.h"
#include "core/database/eabtabellen.h"
#include "core/database/ordertabellen.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"

namespace core {

DataOpschonen::DataOpschonen(TDM &dm)
    : m_dm(dm)
{
}

DataOpschonen::Keuze DataOpschonen::Beginwaarden(const QDate &vandaag)
{
    TotalenTellen();
    Keuze keuze;
    keuze.eabDatum = vandaag.addDays(-365);
    keuze.orderDatum = keuze.eabDatum;
    AantallenTellen(keuze);

    const QDateTime oudsteEAB = m_dm.Get_DateValue(QStringLiteral("select min(AANVOERDATUM) from EAB"));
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
    Aantallen aantallen;
    if (keuze.eab)
        aantallen.eab = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from EAB where AANVOERDATUM < ?"),
                                          {keuze.eabDatum.startOfDay()});
    if (keuze.orders)
        aantallen.orders = m_dm.Get_IntValue(QStringLiteral("select count(NUMMER) from ORDERS where TIJDSTEMPEL < ?"),
                                             {keuze.orderDatum.startOfDay()});
    return aantallen;
}

QStringList DataOpschonen::Opdrachten(const Keuze &keuze, const Aantallen &aantallen)
{
    QStringList sql;
    if (keuze.eab && aantallen.eab > 0) {
        // The old notes with every row that hangs on them, as any deletion of a note.
        sql << EABVerwijderOpdrachten(QStringLiteral("in (select NUMMER from EAB where AANVOERDATUM < '%1')")
                                          .arg(DatumToStr(keuze.eabDatum)))
            << QStringLiteral("delete from APERAK where EAB not in (select nummer from EAB)")
            << QStringLiteral("delete from APERAK_FOUTREGELS where APERAK not in (select nummer from APERAK)");
    }
    if (keuze.orders && aantallen.orders > 0) {
        sql << QStringLiteral("delete from ORDERS where TIJDSTEMPEL < '%1' ").arg(DatumToStr(keuze.orderDatum));
        for (const QString &tabel : OrderregelTabellen())
            sql << QStringLiteral("Delete from ") + tabel + QStringLiteral(" where ordernummer not in ( select nummer from orders )");
    }
    return sql;
}

bool DataOpschonen::Opschonen(const Keuze &keuze, platform::Dialogs &dialogs)
{
    const Aantallen aantallen = AantallenTellen(keuze);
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
    if (dialogs.ask(vraag + einde, platform::Buttons::YesNo, platform::DialogIcon::Warning) != platform::Answer::Yes)
        return false;

    int mislukt = 0;
    for (const QString &sql : Opdrachten(keuze, aantallen))
        mislukt += VoerUit(sql) ? 0 : 1;
    // Open lists show what is left.
    if (aantallen.eab > 0) {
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
    TotalenTellen();
    return true;
}

bool DataOpschonen::VoerUit(const QString &sql)
{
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
