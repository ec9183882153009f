#include "deliverynotes/notes/notakoper.h"

#include "core/helpers/utype.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

namespace deliverynotes {

std::optional<int> KoperVanNota(int eab)
{
    const auto nota = platform::leesRijen(QStringLiteral("select EINDVESTIGING, KOPER_NUMMER from EAB where NUMMER = ?"), {eab});
    if (nota.empty())
        return std::nullopt;
    bool getal = false;
    const int nummer = nota.front().value(1).toString().trimmed().toInt(&getal);
    if (!getal || nummer <= 0)
        return std::nullopt;
    const bool plantion = core::VeilingnummerToVeiling(nota.front().value(0).toInt()) == core::TVeiling::Plantion;
    // A buyer's own Plantion number goes before another buyer's FloraHolland
    // number that happens to be the same.
    const QVariant koper =
        plantion ? platform::leesWaarde(QStringLiteral("select first 1 NUMMER from KOPERS where PLANTION_ADM_NR = ? "
                                                       "or (coalesce(PLANTION_ADM_NR, 0) = 0 and FH_ADM_NR = ?) "
                                                       "order by iif(PLANTION_ADM_NR = ?, 0, 1), NUMMER"),
                                        {nummer, nummer, nummer})
                 : platform::leesWaarde(QStringLiteral("select first 1 NUMMER from KOPERS where FH_ADM_NR = ? order by NUMMER"), {nummer});
    if (!koper.isValid() || koper.isNull())
        return std::nullopt;
    return koper.toInt();
}

} // namespace deliverynotes
