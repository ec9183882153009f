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

// The grower as his settings hold him before the first day: FloraHolland
// Naaldwijk ticked with his grower number, and the VAT rates of flowers,
// plants and the invoice's charges, so that a note can be made and printed
// and an invoice has its VAT.
inline void kwekerInstellen(core::TDM &dm)
{
    for (const char *sql : {
             "update ALGINST set FH_01 = 'J', VES_NW = 'J', DC = 'N', FHBARKODE = 'AB1000', LEVERTIJD_FH = '06:15'",
             "insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (1, 4711, '03', 'Kwekerij Zonneveld')",
             "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (1, 'L', 'Laag', 9)",
             "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (2, 'H', 'Hoog', 21)",
             "update BTWTARIEVEN set OMZET = 1, BLOEMEN = 1, PLANTEN = 1, KERAMIEK = 2, STARTTARIEF = 2, INZET = 2, "
             "LEGBORD = 2, FUST = 2, KAR = 2, DEFAULT_OVERIGE = 2",
             "insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING, STARTTARIEF, PER_DRUK, LEGBORDEN) "
             "values (1, 'Standaard', 10, 0.5, 1)",
             "insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (4711, 'Zonneveld', 1, 'J')",
         })
        dm.ExecSQL(QString::fromLatin1(sql));
}

// The highest lot number stored so far.
inline int laatstePartij(core::TDM &dm)
{
    return platform::leesWaarde(dm.sqlConn(), QStringLiteral("select coalesce(max(NUMMER), 0) from PTYVWD")).toInt();
}

// What the grower picks for a new note: a flower clock note at Naaldwijk.
inline deliverynotes::NieuweEABKeuze klokNota()
{
    deliverynotes::NieuweEABKeuze keuze;
    keuze.aanvoertype = core::TAanvoerType::atBloemKlok;
    keuze.berichttype = core::TBerichtType::btKlok;
    keuze.vestiging = core::TVestiging::vesNaaldwijk;
    keuze.kwekernummer = kKweker;
    keuze.transport = core::TTransportmiddel::tmSTW;
    return keuze;
}

// The columns of a lot the grower enters on a note, after its number, note and place.
inline constexpr const char *kPartijKolommen =
    "PRODUCTCODE, PRODUCTNUMMER, OMSCHRIJVING, FUST_CODE, FUST_INHOUD, FUST_AANTAL, AANTAL_STUKS, SK1, SK1_WAARDE, SK2, SK2_WAARDE, "
    "SK3, SK3_WAARDE, SK4, SK4_WAARDE, VOLGLETTER, BARCODE_IN_GRID";

// Enters on note `nota` the lots `selectie` gives (the columns of
// kPartijKolommen after a place to order them by), and counts them on the note.
inline void partijenInvoeren(core::TDM &dm, int nota, const QString &selectie, const QVariantList &waarden)
{
    platform::voerUit(dm.sqlConn(),
                      QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, %1) select next value for "
                                     "GEN_EAB_PARTIJEN_NUMMER, %2, row_number() over (order by S.PLAATS), %1 from (%3) S")
                          .arg(QLatin1StringView(kPartijKolommen))
                          .arg(nota)
                          .arg(selectie),
                      waarden);
    platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set AANTAL_PARTIJEN = (select count(*) from EAB_PARTIJEN P where P.EAB = ?) "
                                     "where NUMMER = ?"),
                      {nota, nota});
}

// `aantal` new clock notes of `dag`, the lots after lot `vanaf` spread over them.
inline void dagNotas(core::TDM &dm, deliverynotes::TDM_EAB &eab, const QDate &dag, int vanaf, int aantal)
{
    const deliverynotes::NieuweEABKeuze keuze = klokNota();
    for (int i = 0; i < aantal; ++i) {
        const int nota = deliverynotes::MaakNieuweEAB(platform::dialogs(), dm, eab, keuze, dag);
        eab.SluitDatasets();
        platform::voerUit(dm.sqlConn(), QStringLiteral("update PTYVWD set EAB = ? where NUMMER > ? and mod(NUMMER, ?) = ?"), {nota, vanaf, aantal, i});
        // The note's lots as the grower entered them: product, packing, sort
        // codes (the third left empty on every third lot) and a letter.
        partijenInvoeren(
            dm, nota,
            QStringLiteral("select P.NUMMER as PLAATS, cast(P.PRODUCT as varchar(10)) as PRODUCTCODE, P.PRODUCT as PRODUCTNUMMER, "
                           "left(coalesce(P.PTYVWD_PRODUCTOMSCHRIJVING, 'Tulp'), 50) as OMSCHRIJVING, cast(P.FUSTCODE as varchar(3)) "
                           "as FUST_CODE, P.FUSTINHOUD as FUST_INHOUD, P.AANTAL_FUSTEN as FUST_AANTAL, P.AANTAL_STUKS, 'S20' as SK1, "
                           "cast(40 + mod(P.NUMMER, 6) * 5 as varchar(3)) as SK1_WAARDE, 'S98' as SK2, '0' || mod(P.NUMMER, 4) as "
                           "SK2_WAARDE, iif(mod(P.NUMMER, 3) = 0, null, 'L11') as SK3, iif(mod(P.NUMMER, 3) = 0, null, 'NL') as "
                           "SK3_WAARDE, 'S62' as SK4, cast(mod(P.NUMMER, 90) + 10 as varchar(3)) as SK4_WAARDE, "
                           "ascii_char(65 + mod(P.NUMMER, 26)) as VOLGLETTER, right(P.BARCODE, 10) as BARCODE_IN_GRID "
                           "from PTYVWD P where P.EAB = ?"),
            {nota});
    }
}

// A new clock note of today with `aantal` lots as the grower entered them
// on the first notes; its number.
inline int groteNota(core::TDM &dm, deliverynotes::TDM_EAB &eab, int aantal)
{
    const int nota = deliverynotes::MaakNieuweEAB(platform::dialogs(), dm, eab, klokNota(), QDate::currentDate());
    eab.SluitDatasets();
    partijenInvoeren(dm, nota,
                     QStringLiteral("select first %1 NUMMER as PLAATS, %2 from EAB_PARTIJEN where EAB < ? order by NUMMER")
                         .arg(aantal)
                         .arg(QLatin1StringView(kPartijKolommen)),
                     {nota});
    return nota;
}

// The grower's transactions on no invoice yet, `aantal` at most, oldest first.
inline std::vector<int> openTransacties(core::TDM &dm, int aantal)
{
    std::vector<int> nummers;
    for (const QSqlRecord &r : platform::leesRijen(dm.sqlConn(), QStringLiteral("select first %1 E.NUMMER from EKT E where E.KWEKERNUMMER = ? and "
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
