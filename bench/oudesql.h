#pragma once
// A window's SQL against its raw counterpart: the statement fetched raw
// through the Firebird client API (the yardstick) or through Qt's driver,
// the same statement through the program's data set, and the queries as they
// were before they were rewritten.
#include "bench/clientapi.h"
#include "bench/tijd.h"
#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/bestellingselectie.h"
#include "orders/orders/ordertekst.h"
#include "orders/results/overzichtselectie.h"
#include "platform/dataset/dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <array>
#include <functional>
#include <stdexcept>

namespace bench {

// The order-line selection's statement as the program runs it, and as it
// was with a sub-select per party and reference column.
inline QString bestellingselectie(core::TDM &dm, masterdata::TDM_VBN &vbn)
{
    platform::Dataset selectie;
    orders::OpenBestellingen(dm, vbn, selectie, {});
    return selectie.commandText();
}

inline QString bestellingselectieMetSubselects()
{
    const auto partij = [](const char *type, const char *alias) {
        return QStringLiteral("(select first 1 N.OMSCHRIJVING from ORDERITEM_NAD N where N.ORDERNUMMER = I.ORDERNUMMER and "
                              "N.ORDERITEM = I.ITEM and N.NAD_TYPE = '%1' order by N.VOLGNUMMER) %2")
            .arg(QLatin1StringView(type), QLatin1StringView(alias));
    };
    const auto referentie = [](const char *type, const char *alias) {
        return QStringLiteral("(select first 1 R.REFERENTIE from ORDERITEM_ORDERNUMMERS R where R.ORDERNUMMER = I.ORDERNUMMER "
                              "and R.ITEM = I.ITEM and R.REFERENTIE_TYPE = '%1' order by R.NAD_VOLGNUMMER) %2")
            .arg(QLatin1StringView(type), QLatin1StringView(alias));
    };
    return QStringLiteral("select I.ORDERNUMMER, I.ITEM, I.OMSCHRIJVING, I.PRODUCTCODE, I.AANTAL_BESTELD, I.AANTAL_BESTELD_EENHEID, "
                          "I.PRIJS, I.AANTAL_TABLEAUS, I.TEKST, ")
        + referentie("ON", "KOPER_ORDERNUMMER") + QStringLiteral(", ") + referentie("IL", "BB_ORDERNUMMER")
        + QStringLiteral(", I.FUSTCODE, I.PRIJS_SPECIFICATIE, ") + partij("DP", "AFLEVERADRES_EAN") + QStringLiteral(", ")
        + partij("SE", "KWEKER_EAN") + QStringLiteral(", ") + partij("SR", "VEILING_EAN") + QStringLiteral(", ") + partij("BY", "KOPER_EAN")
        + QStringLiteral(" from ORDERS O join ORDERS_ITEMS I on I.ORDERNUMMER = O.NUMMER where (I.RESP_STATUS in (5, 24) or "
                         "O.GLN_COMPANYCODE_SENDER = '%1') and I.EAB is null order by I.ORDERNUMMER, I.ITEM")
              .arg(orders::AanbodsbankGLN());
}

// The note list "alle" as it was, with the products and sort codes of every
// lot of every note grouped in one pass before the notes were joined.
inline QString notasMetGegroepeerdePartijen()
{
    QStringList paren;
    for (int i = 1; i <= 4; ++i)
        paren << QStringLiteral("iif(coalesce(P.SK%1, '') = '' or coalesce(P.SK%1_WAARDE, '') = '', '', "
                                "P.SK%1 || '=' || P.SK%1_WAARDE || ',')")
                     .arg(i);
    return QStringLiteral("select AANGEMAAKT, VERZONDEN, AANTALKARREN, FUSTENTOTAAL, FUSTEN_GEVEILD, OPSTELBLOK, AANTAL_PARTIJEN, "
                          "VEILDATUM, KWEKERNUMMER, SOORT, SNYBLOEMEN, TEST, APERAK_STATUS, VEILING, TRANSPORTMIDDEL, NUMMER, "
                          "EMAILADRES, EERSTE_BARCODE, EINDVESTIGING, LAATSTE_BARCODE, PRODUCTSOORT, AANVOERTYPE, BERICHT, "
                          "BERICHTTYPE, TEVERREKENEN_KARREN, TEVERREKENEN_PLATEN, EKT, KOPER_NAAM, L.PRODUCTEN, L.SORTEERKODEN "
                          "from EAB left join (select P.EAB, list(P.OMSCHRIJVING) as PRODUCTEN, list('[' || %1 || ']') as "
                          "SORTEERKODEN from EAB_PARTIJEN P group by P.EAB) L on L.EAB = EAB.NUMMER order by NUMMER desc")
        .arg(paren.join(QStringLiteral(" || ")));
}

// The clock-transaction list "alle" as it was, with a sub-select per row for
// the grower's name and for the invoice's grower.
inline QString kloktransactiesMetSubselects()
{
    return QStringLiteral(
        "select E.KWEKERNUMMER || ':' || coalesce((select first 1 coalesce(K.NAAM || ' (' || K.BEDRIJFSNAAM || ')', "
        "K.NAAM || ' (?)', K.BEDRIJFSNAAM) from EKT_KWEKERS K where K.FH_NUMMER = E.KWEKERNUMMER), '[naam onbekend]') "
        "as KWEKERNAAM, E.*, (select F.KWEKER from EKT_FACTUUR F where F.NUMMER = (select max(R.FACTUUR) "
        "from EKT_FACTUURREGELS R where R.SOORT = 'A' and R.TRANSACTIE = E.NUMMER)) as FACTUUR_NAAR from EKT E "
        " where ((E.volgnummer is null) or (E.volgnummer = 1))  order by E.NUMMER desc");
}

// The roads a raw fetch takes: the client API alone, the yardstick, or Qt's driver beside it.
enum class Weg { ClientApi, Driver };

// Every value of every row of `opdracht`, fetched raw by `weg`.
inline void ruw(core::TDM &dm, const orders::SqlDeel &opdracht, Weg weg)
{
    if (weg == Weg::ClientApi) {
        bench::viaClientApi(dm.sqlConn(), opdracht.sql, opdracht.waarden);
        return;
    }
    QSqlQuery q(dm.sqlConn());
    q.setForwardOnly(true);
    q.prepare(opdracht.sql);
    for (int i = 0; i < opdracht.waarden.size(); ++i)
        q.bindValue(i, opdracht.waarden[i]);
    if (!q.exec())
        throw std::runtime_error(opdracht.sql.toStdString());
    const int kolommen = q.record().count();
    while (q.next())
        for (int c = 0; c < kolommen; ++c)
            q.value(c);
}

// A window's raw counterpart through the client API (the anchor every ratio
// is taken against) and through the driver, their runs taken in turn so
// that both meet the same load.
struct Anker {
    Tijd api;    // negative: no raw counterpart
    Tijd driver;
};

inline Anker anker(const std::function<void(Weg)> &werk)
{
    std::array<bench::Meting, 3> api{}, driver{};
    for (std::size_t run = 0; run < api.size(); ++run) {
        api[run] = bench::meet([&] { werk(Weg::ClientApi); });
        driver[run] = bench::meet([&] { werk(Weg::Driver); });
    }
    return {bench::uitRuns(api), bench::uitRuns(driver)};
}

// Every field of every row, as a grid that shows them all reads them.
inline void allesLezen(const platform::Dataset &ds)
{
    for (int r = 0; r < ds.viewRowCount(); ++r)
        for (int c = 0; c < ds.fieldCount(); ++c)
            ds.valueAt(r, c);
}

// `opdracht` through the program's data set, as a window opens it.
inline void programma(core::TDM &dm, const orders::SqlDeel &opdracht)
{
    platform::Dataset ds;
    ds.setConnectionName(dm.sqlConn().connectionName());
    orders::OpenOpdracht(ds, opdracht);
    allesLezen(ds);
}

} // namespace bench
