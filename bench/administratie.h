#pragma once
// What a grower makes of a day in the benchmark's database, through the data
// modules as the windows do: the day's delivery notes, each given its share
// of the day's lots, and an invoice of the day's clock transactions that is
// numbered and processed.
#include "core/database/dm.h"
#include "core/helpers/utype.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/nieuweeab.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/facturering.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

#include <QDate>
#include <QSqlRecord>

#include <vector>

namespace bench {

constexpr int kKweker = 4711;

// The highest lot number stored so far.
inline int laatstePartij()
{
    return platform::leesWaarde(QStringLiteral("select coalesce(max(NUMMER), 0) from PTYVWD")).toInt();
}

// `aantal` new clock notes of `dag`, the lots after lot `vanaf` spread over them.
inline void dagNotas(core::TDM &dm, deliverynotes::TDM_EAB &eab, const QDate &dag, int vanaf, int aantal)
{
    deliverynotes::NieuweEABKeuze keuze;
    keuze.aanvoertype = core::TAanvoerType::atBloemKlok;
    keuze.berichttype = core::TBerichtType::btKlok;
    keuze.vestiging = core::TVestiging::vesNaaldwijk;
    keuze.kwekernummer = kKweker;
    keuze.transport = core::TTransportmiddel::tmSTW;
    for (int i = 0; i < aantal; ++i) {
        const int nota = deliverynotes::MaakNieuweEAB(platform::dialogs(), dm, eab, keuze, dag);
        eab.SluitDatasets();
        platform::voerUit(QStringLiteral("update PTYVWD set EAB = ? where NUMMER > ? and mod(NUMMER, ?) = ?"), {nota, vanaf, aantal, i});
    }
}

// The grower's transactions on no invoice yet, `aantal` at most, oldest first.
inline std::vector<int> openTransacties(int aantal)
{
    std::vector<int> nummers;
    for (const QSqlRecord &r : platform::leesRijen(QStringLiteral("select first %1 E.NUMMER from EKT E where E.KWEKERNUMMER = ? and "
                                                                  "E.FACTUUR is null order by E.NUMMER")
                                                       .arg(aantal),
                                                   {kKweker}))
        nummers.push_back(r.value(0).toInt());
    return nummers;
}

// An invoice of transactions `nummers` as the invoicing window makes it;
// `afronden`: also numbered and processed, as after printing it.
inline void factuur(core::TDM &dm, orders::TDM_EKT &ekt, const std::vector<int> &nummers, bool afronden)
{
    orders::MarkeerVoorFactuur(dm, nummers);
    orders::Facturering f(platform::dialogs(), ekt, kKweker, true, 0);
    f.Vastleggen();
    if (!afronden)
        return;
    f.Nummeren();
    f.Verwerkt(QString());
}

} // namespace bench
