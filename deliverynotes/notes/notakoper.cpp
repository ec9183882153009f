#include "deliverynotes/notes/notakoper.h"

#include "core/helpers/utype.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

namespace deliverynotes {

std::optional<int> KoperVanNota(const QSqlDatabase &db, int eab)
{
    return ZoekKoperVanNota(db, eab).koper;
}

NotaKoper ZoekKoperVanNota(const QSqlDatabase &db, int eab)
{
    const auto nota = platform::leesRijen(db, QStringLiteral("select EINDVESTIGING, KOPER_NUMMER, EAN_KOPER, KOPER_NAAM from EAB where NUMMER = ?"),
                                          {eab});
    if (nota.empty())
        return {};
    bool getal = false;
    const int nummer = platform::kolomTekst(nota.front(), "KOPER_NUMMER").toInt(&getal);
    if (!getal || nummer <= 0)
        return {};
    const bool plantion = core::VeilingnummerToVeiling(platform::kolomGetal(nota.front(), "EINDVESTIGING")) == core::TVeiling::Plantion;
    const auto kopers =
        plantion ? platform::leesRijen(db, QStringLiteral("select NUMMER, EAN_CODE, NAAM from KOPERS where PLANTION_ADM_NR = ? "
                                                          "or (coalesce(PLANTION_ADM_NR, 0) = 0 and FH_ADM_NR = ?) order by NUMMER"),
                                       {nummer, nummer})
                 : platform::leesRijen(db, QStringLiteral("select NUMMER, EAN_CODE, NAAM from KOPERS where FH_ADM_NR = ? order by NUMMER"), {nummer});
    const int kandidaten = int(kopers.size());
    if (kopers.size() == 1)
        return {kopers.front().value(0).toInt(), kandidaten};
    if (kopers.empty())
        return {};
    // One number, several buyers: a buyer without a Plantion number keeps its
    // FloraHolland number on a Plantion note, and that can be another buyer's
    // Plantion number. The note's own buyer GLN and name tell them apart; when
    // they do not, no buyer is taken rather than the wrong one.
    const QString ean = platform::kolomTekst(nota.front(), "EAN_KOPER");
    const QString naam = platform::kolomTekst(nota.front(), "KOPER_NAAM");
    const auto gewicht = [&](const QSqlRecord &k) {
        const bool zelfdeEan = !ean.isEmpty() && platform::kolomTekst(k, "EAN_CODE") == ean;
        const bool zelfdeNaam = !naam.isEmpty() && platform::kolomTekst(k, "NAAM").left(30).trimmed().compare(naam, Qt::CaseInsensitive) == 0;
        return (zelfdeEan ? 2 : 0) + (zelfdeNaam ? 1 : 0);
    };
    int beste = -1, koper = 0;
    bool gelijk = false;
    for (const QSqlRecord &k : kopers) {
        const int g = gewicht(k);
        if (g > beste) {
            beste = g;
            koper = k.value(0).toInt();
            gelijk = false;
        } else if (g == beste) {
            gelijk = true;
        }
    }
    if (gelijk || beste == 0)
        return {std::nullopt, kandidaten};
    return {koper, kandidaten};
}

} // namespace deliverynotes
