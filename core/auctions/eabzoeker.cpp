/*
 * Resolves a letter barcode to a delivery note number. The search codes select and fill one
 * combined query, whose rows are sorted back into a list per code. The search then walks those
 * lists in code order and lets the first one with a candidate decide, weighing auction and date
 * only when that list holds several notes. Statements stay cached in the object, so keeping one
 * object for many lookups saves preparing them again.
 */
#include "core/auctions/eabzoeker.h"

#include "core/auctions/eabzoekcodes.h"
#include "platform/system/logging.h"

#include <QSqlRecord>

namespace core {

EABZoeker::EABZoeker(const QSqlDatabase &db) : m_db(db)
{
}

std::vector<std::vector<EABZoeker::Kandidaat>> EABZoeker::kandidaten(const std::vector<EABZoekcode> &codes)
{
    // The shape fixes the number and order of the question marks, so values are gathered in the
    // same pass: codes grid, grid, letter give "PPB" and three values.
    QString vorm;
    QVariantList waarden;
    for (const EABZoekcode &zoek : codes) {
        vorm += zoek.inPartijen ? u'P' : u'B';
        waarden << zoek.code;
    }
    auto opdracht = m_opdrachten.find(vorm);
    if (opdracht == m_opdrachten.end()) {
        QStringList bronnen;
        // The position of the code becomes the constant CODE column, which tells for each row
        // which code it matched.
        for (qsizetype i = 0; i < vorm.size(); ++i)
            bronnen << (vorm[i] == u'P' ? QStringLiteral("select %1 as CODE, EAB from EAB_PARTIJEN where BARCODE_IN_GRID = ?")
                                        : QStringLiteral("select %1 as CODE, EAB from BRIEVEN where BARCODE = ?"))
                           .arg(i);
        // Several lots of one note collapse to one candidate through "distinct". The left join
        // keeps a reference to a note that has no EAB row; its NUMMER is then null and bestaat
        // false.
        opdracht = m_opdrachten
                       .try_emplace(vorm, m_db,
                                    QStringLiteral("select distinct X.CODE, X.EAB, E.NUMMER, E.VEILING, "
                                                   "coalesce(E.AANVOERDATUM, E.VEILDATUM), E.VERZONDEN from (%1) X "
                                                   "left join EAB E on E.NUMMER = X.EAB where X.EAB is not null and X.EAB <> 0")
                                        .arg(bronnen.join(QStringLiteral(" union all "))))
                       .first;
    }
    std::vector<std::vector<Kandidaat>> uit(codes.size());
    auto &rij = opdracht->second.open(waarden);
    while (rij.next())
        uit[size_t(rij.value(0).toInt())].push_back({rij.value(1).toInt(), !rij.value(2).isNull(), rij.value(3).toInt(),
                                                     rij.value(4).toDate(), !rij.value(5).isNull()});
    rij.finish();
    return uit;
}

int EABZoeker::zoek(const QString &barcode, TVeiling veiling, const QDateTime &datum, bool *meerdere)
{
    if (meerdere)
        *meerdere = false;
    const auto codes = EABZoekcodes(barcode, veiling);
    if (!codes)
        return -1;
    for (const std::vector<Kandidaat> &gevonden : kandidaten(*codes)) {
        if (gevonden.empty())
            continue;
        // A lone candidate is taken as it stands; the tests below serve to choose among several.
        if (gevonden.size() == 1)
            return gevonden.front().eab;
        // Several notes with this code: the newest of the auction delivered on or before the message's
        // day, sent or not (a note the grower never marked sent still holds the lot); of one day the
        // one made last. The choice is told when another note fits the same day or the chosen note was
        // never sent.
        const Kandidaat *beste = nullptr;
        bool gelijk = false;
        for (const Kandidaat &k : gevonden) {
            // An undetermined auction or an invalid datum switches off its own test, but a
            // candidate without a delivery date cannot be ranked and drops out.
            const bool past = k.bestaat && k.aanvoer.isValid()
                && (veiling == TVeiling::Onbepaald || VeilingnummerToVeiling(k.veilingnummer) == veiling)
                && (!datum.isValid() || k.aanvoer <= datum.date());
            if (!past)
                continue;
            // Must run before beste moves, as it compares with the previous best. Delivery days 3,
            // 5, 5 give false, false, true; a later day 6 would clear it again.
            if (beste && k.aanvoer == beste->aanvoer)
                gelijk = true;
            else if (!beste || k.aanvoer > beste->aanvoer)
                gelijk = false;
            if (!beste || k.aanvoer > beste->aanvoer || (k.aanvoer == beste->aanvoer && k.eab > beste->eab))
                beste = &k;
        }
        if (meerdere)
            *meerdere = !beste || gelijk || !beste->verzonden;
        if (!beste) {
            platform::Log::warning(platform::LogChannel::Edi, QStringLiteral("Barcode %1: %2 aanvoerbrieven, geen die past")
                                                                  .arg(barcode)
                                                                  .arg(gevonden.size()));
            return 0;
        }
        return beste->eab;
    }
    return 0;
}

} // namespace core
