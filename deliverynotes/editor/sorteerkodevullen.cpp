// A mandatory sort-code value the lot lacks, taken from the grower's own
// products of the same VBN product: the closest match first.
#include "deliverynotes/editor/aanvoerbrief.h"

#include "core/database/dm.h"

#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

QString Aanvoerbrief::VerplichteWaardeZoeken(int rij, int positie)
{
    const QString productcode = waardeOp(rij, QStringLiteral("PRODUCTCODE")).toString().trimmed();
    if (productcode.isEmpty() || positie < 1 || positie > 4)
        return {};
    const QString s1 = waardeOp(rij, QStringLiteral("SK1_WAARDE")).toString().trimmed();
    const QString s2 = waardeOp(rij, QStringLiteral("SK2_WAARDE")).toString().trimmed();
    // A search narrows the products by fixed fragments; the values it
    // compares with are bound after the code and the position.
    struct Zoektocht {
        QString voorwaarde;
        QVariantList waarden;
    };
    // An empty value compares as NULL: no product matches it, as before.
    const auto metWaarde = [](int briefpos, const QString &waarde) {
        return Zoektocht{QStringLiteral(" and exists (select 1 from EAB_PRODUKT_SORTEERKODE W where W.PRODUKT = P.NUMMER "
                                        "and W.BRIEFPOS = ? and W.WAARDE = ?)"),
                         {briefpos, platform::tekstOfNull(waarde)}};
    };
    const Zoektocht zichtbaar{QStringLiteral(" and P.ZICHTBAAR = 'J'"), {}};
    const auto samen = [](std::initializer_list<Zoektocht> delen) {
        Zoektocht z;
        for (const Zoektocht &deel : delen) {
            z.voorwaarde += deel.voorwaarde;
            z.waarden += deel.waarden;
        }
        return z;
    };
    QList<Zoektocht> zoektochten;
    if (positie >= 3)
        zoektochten << samen({zichtbaar, metWaarde(1, s1), metWaarde(2, s2)});
    if (positie >= 2)
        zoektochten << samen({zichtbaar, metWaarde(1, s1)}) << samen({zichtbaar, metWaarde(2, s2)});
    zoektochten << zichtbaar << Zoektocht{};
    for (const Zoektocht &zoek : std::as_const(zoektochten)) {
        const QString waarde =
            platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select max(S.WAARDE) from EAB_PRODUKT_SORTEERKODE S join PRODUKT P on P.NUMMER = S.PRODUKT "
                                                                "where P.PRODUKTKOD = ? and S.BRIEFPOS = ? and S.WAARDE is not null and S.WAARDE <> ''")
                                                     + zoek.voorwaarde,
                                 QVariantList{productcode, positie} + zoek.waarden)
                .toString();
        if (!waarde.trimmed().isEmpty())
            return waarde.trimmed();
    }
    return {};
}

} // namespace deliverynotes
