// A mandatory sort-code value the lot lacks, taken from the grower's own
// products of the same VBN product: the closest match first.
#include "deliverynotes/aanvoerbrief.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "deliverynotes/dmeab.h"

namespace deliverynotes {

// Runs up to five queries, from strict to loose, and returns the first value that is not blank,
// trimmed. The result is empty when the row has no product code, when the position lies outside 1
// to 4, or when no query finds a value.
QString Aanvoerbrief::VerplichteWaardeZoeken(int rij, int positie)
{
    using core::StrToSQL;
    const QString productcode = waardeOp(rij, QStringLiteral("PRODUCTCODE")).toString().trimmed();
    if (productcode.isEmpty() || positie < 1 || positie > 4)
        return {};
    const QString s1 = waardeOp(rij, QStringLiteral("SK1_WAARDE")).toString().trimmed();
    const QString s2 = waardeOp(rij, QStringLiteral("SK2_WAARDE")).toString().trimmed();
    const auto metWaarde = [](int briefpos, const QString &waarde) {
        return QStringLiteral(" and exists (select 1 from EAB_PRODUKT_SORTEERKODE W where W.PRODUKT = P.NUMMER and W.BRIEFPOS = %1 "
                              "and W.WAARDE = %2)")
            .arg(briefpos)
            .arg(StrToSQL(waarde));
    };
    const QString zichtbaar = QStringLiteral(" and P.ZICHTBAAR = 'J'");
    QStringList zoektochten;
    // Position 3 or 4 first asks for products that match on both values, then on value 1 alone,
    // value 2 alone, all visible products, and last the hidden ones too. Position 1 has nothing to
    // match on and starts at the visible products.
    if (positie >= 3)
        zoektochten << zichtbaar + metWaarde(1, s1) + metWaarde(2, s2);
    if (positie >= 2)
        zoektochten << zichtbaar + metWaarde(1, s1) << zichtbaar + metWaarde(2, s2);
    zoektochten << zichtbaar << QString();
    for (const QString &voorwaarde : std::as_const(zoektochten)) {
        // Several products can qualify with different values; max reduces them to one, the highest
        // in the column's sort order.
        const QString waarde = core::DM->Get_StrValue(
            QStringLiteral("select max(S.WAARDE) from EAB_PRODUKT_SORTEERKODE S join PRODUKT P on P.NUMMER = S.PRODUKT "
                           "where P.PRODUKTKOD = %1 and S.BRIEFPOS = %2 and S.WAARDE is not null and S.WAARDE <> ''")
                .arg(StrToSQL(productcode))
                .arg(positie)
            + voorwaarde);
        if (!waarde.trimmed().isEmpty())
            return waarde.trimmed();
    }
    return {};
}

} // namespace deliverynotes
