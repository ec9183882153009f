/*
 * Prepares a choice of open rows from EKT in two steps. The first turns the starting transaction,
 * or the invoice, into a context with grower, date and auction code. The second reads the rows
 * that fit that context, marks those that match it and sorts them for display. The context is the
 * only link between the two, so it has to be filled before the rows are read. Both steps only read
 * from the database.
 */
#include "deliverynotes/clocktransactions/ektselectie.h"

#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

#include <algorithm>

namespace deliverynotes {

TEKTSelectieContext EKTSelectieContext(const QSqlDatabase &db, int transactie, bool zelfdeDag, int factuur, bool nietVoorFactuur)
{
    TEKTSelectieContext c;
    c.transactie = transactie;
    c.zelfdeDag = zelfdeDag;
    c.factuur = factuur;
    c.nietVoorFactuur = nietVoorFactuur;
    // If several rows share the number, the one with the lowest VOLGNUMMER decides.
    const auto rij = platform::leesRijen(db, QStringLiteral("select first 1 KWEKERNUMMER, TRANSACTIEDATUM, VEILINGCODE from EKT where NUMMER = ? "
                                                      "order by VOLGNUMMER"),
                                   {transactie});
    if (!rij.empty()) {
        c.kweker = rij.front().value(0).toInt();
        c.datum = rij.front().value(1).toDate();
        c.veilingcode = rij.front().value(2).toInt();
    }
    // Adding to an invoice offers the invoice's own grower, whatever
    // transaction the main window stands on.
    if (c.factuurModus()) {
        const auto kop = platform::leesRijen(db, QStringLiteral("select KWEKER from EKT_FACTUUR where NUMMER = ?"), {factuur});
        // A missing invoice sets the grower to 0 and so also replaces the transaction's grower:
        // the list is then filtered on 0, not on another grower's number.
        c.kweker = kop.empty() ? 0 : kop.front().value(0).toInt();
    }
    return c;
}

std::vector<TEKTSelectieRegel> EKTSelectieOpenen(const QSqlDatabase &db, const TEKTSelectieContext &c, bool alleKwekers)
{
    // The join groups EKT_KWEKERS per FH_NUMMER, because two rows for one grower would otherwise
    // show each of his transactions twice. The name tells two gaps apart: empty when the grower is
    // not in that table, the placeholder text when he is but has no name.
    QString sql = QStringLiteral("select E.NUMMER, E.KWEKERNUMMER, iif(K.FH_NUMMER is null, '', coalesce(K.NAAM, '[naam  onbekend]')), "
                                 "E.TRANSACTIEDATUM, E.TRANSACTIETIJD, E.VEILINGCODE, E.PRODUCTCODE, E.PRODUCTOMSCHRIJVING_AFWIJKEND, "
                                 "E.PRIJS_INKOOP, E.STUKS_PER_EENHEID, E.AANTAL_EENHEDEN, E.TRANSPORTMIDDEL, E.LAND_HERKOMST, "
                                 "E.AANTAL_KARREN_LOGISTIEK, E.TABLEAUS_LOGISTIEK, E.K01, E.K02, E.P01, E.P02, E.P03, E.S1_WAARDE, "
                                 "E.S2_WAARDE, E.S3_WAARDE, E.S4_WAARDE from EKT E left join "
                                 "(select FH_NUMMER, min(NAAM) as NAAM from EKT_KWEKERS group by FH_NUMMER) K on K.FH_NUMMER = "
                                 "E.KWEKERNUMMER where (E.VERWERKT is null or E.VERWERKT = 'N')");
    QVariantList waarden;
    // For an invoice only transactions on no invoice yet: a transaction is
    // never charged twice.
    if (!c.zelfdeDag)
        sql += QStringLiteral(" and not exists (select 1 from EKT_FACTUURREGELS R where R.SOORT = 'A' and R.TRANSACTIE = E.NUMMER)"
                              " and (E.FACTUUR is null or E.FACTUUR < 1)");
    // In invoice mode alleKwekers has no effect. This condition holds the query's only
    // placeholder, so its value is added together with the text.
    if (c.factuurModus() || !alleKwekers) {
        sql += QStringLiteral(" and E.KWEKERNUMMER = ?");
        waarden << c.kweker;
    }
    std::vector<TEKTSelectieRegel> regels;
    for (const QSqlRecord &r : platform::leesRijen(db, sql + QStringLiteral(" order by E.NUMMER"), waarden)) {
        TEKTSelectieRegel e;
        e.NUMMER = r.value(0).toInt();
        e.KWEKERNUMMER = r.value(1).toInt();
        e.kwekernaam = r.value(2).toString();
        e.TRANSACTIEDATUM = r.value(3).toDate();
        e.TRANSACTIETIJD = r.value(4).toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
        e.VEILINGCODE = r.value(5).toInt();
        e.PRODUCTCODE = r.value(6).toInt();
        e.PRODUCTOMSCHRIJVING_AFWIJKEND = r.value(7).toString();
        e.PRIJS_INKOOP = r.value(8).toDouble();
        e.STUKS_PER_EENHEID = r.value(9).toInt();
        e.AANTAL_EENHEDEN = r.value(10).toInt();
        e.TRANSPORTMIDDEL = r.value(11).toInt();
        e.LAND_HERKOMST = r.value(12).toString().trimmed();
        e.AANTAL_KARREN_LOGISTIEK = r.value(13).toInt();
        e.TABLEAUS_LOGISTIEK = r.value(14).toInt();
        // Columns 15 to 23 are the nine attributes. Fields are read by position, so a column
        // inserted earlier in the select shifts every index after it.
        for (int k = 15; k < 24; ++k)
            e.kenmerken << r.value(k).toString().trimmed();
        if (!c.factuurModus()) {
            e.geselecteerd = e.KWEKERNUMMER == c.kweker;
            if (c.zelfdeDag)
                e.geselecteerd = e.geselecteerd && e.TRANSACTIEDATUM == c.datum && e.VEILINGCODE == c.veilingcode;
        }
        regels.push_back(e);
    }
    // The mark is compared first, so a marked row of grower 300 comes before an unmarked row of
    // grower 100. Rows equal on all three keys keep the query's NUMMER order, because the sort is
    // stable.
    std::stable_sort(regels.begin(), regels.end(), [](const TEKTSelectieRegel &a, const TEKTSelectieRegel &b) {
        if (a.geselecteerd != b.geselecteerd)
            return a.geselecteerd;
        if (a.KWEKERNUMMER != b.KWEKERNUMMER)
            return a.KWEKERNUMMER < b.KWEKERNUMMER;
        return a.TRANSACTIEDATUM < b.TRANSACTIEDATUM;
    });
    return regels;
}

} // namespace deliverynotes
