#include "core/eabzoeker.h"

#include "core/eabzoekcodes.h"
#include "platform/logging.h"

#include <QSqlRecord>

namespace core {

namespace {

QString kandidatenSql(const QString &bron)
{
    return QStringLiteral("select distinct X.EAB, E.NUMMER, E.VEILING, coalesce(E.AANVOERDATUM, E.VEILDATUM), "
                          "E.VERZONDEN from (%1) X left join EAB E on E.NUMMER = X.EAB where X.EAB is not null "
                          "and X.EAB <> 0")
        .arg(bron);
}

} // namespace

EABZoeker::EABZoeker(const QSqlDatabase &db)
    : m_inPartijen(db, kandidatenSql(QStringLiteral("select EAB from EAB_PARTIJEN where BARCODE_IN_GRID = ?")))
    , m_inBrieven(db, kandidatenSql(QStringLiteral("select EAB from BRIEVEN where BARCODE = ?")))
{
}

std::vector<EABZoeker::Kandidaat> EABZoeker::kandidaten(const EABZoekcode &zoek)
{
    std::vector<Kandidaat> uit;
    for (const QSqlRecord &r : (zoek.inPartijen ? m_inPartijen : m_inBrieven).rijen({zoek.code}))
        uit.push_back({r.value(0).toInt(), !r.value(1).isNull(), r.value(2).toInt(), r.value(3).toDate(),
                       !r.value(4).isNull()});
    return uit;
}

int EABZoeker::zoek(const QString &barcode, TVeiling veiling, const QDateTime &datum, bool *meerdere)
{
    if (meerdere)
        *meerdere = false;
    const auto codes = EABZoekcodes(barcode, veiling);
    if (!codes)
        return -1;
    for (const EABZoekcode &zoekcode : *codes) {
        const std::vector<Kandidaat> gevonden = kandidaten(zoekcode);
        if (gevonden.empty())
            continue;
        if (gevonden.size() == 1)
            return gevonden.front().eab;
        // Several notes with this code: the newest of the auction delivered on or before the message's
        // day, sent or not (a note the grower never marked sent still holds the lot); of one day the
        // one made last. The choice is told when another note fits the same day or the chosen note was
        // never sent.
        const Kandidaat *beste = nullptr;
        bool gelijk = false;
        for (const Kandidaat &k : gevonden) {
            const bool past = k.bestaat && k.aanvoer.isValid()
                && (veiling == TVeiling::Onbepaald || VeilingnummerToVeiling(k.veilingnummer) == veiling)
                && (!datum.isValid() || k.aanvoer <= datum.date());
            if (!past)
                continue;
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
