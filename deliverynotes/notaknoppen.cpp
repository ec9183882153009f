/*
 * Turns a button's tag into the choices for a new note in two steps. Ranges of tags first fix
 * supply type, message type, flags and, for some, site and transport; KeuzeVanNotaknop then fills
 * what is still undetermined. Site comes before grower number, because the numbers are asked for
 * the auction of that site. A tag outside the ranges ends in nullopt before any site or number is
 * looked up.
 */
#include "deliverynotes/notaknoppen.h"

#include "core/veildagen.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TBerichtType;
using core::TTransportmiddel;
using core::TVestiging;

namespace {

std::optional<NieuweEABKeuze> keuzeVanTag(int tag)
{
    using A = TAanvoerType;
    NieuweEABKeuze k;
    k.berichttype = TBerichtType::btKlok;
    const int soort = tag > 100 ? tag - 100 : tag;
    const auto klok = [&](A type, bool gp) {
        k.aanvoertype = type;
        k.grotePartij = gp;
    };
    if (tag >= 1 && tag <= 6) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP, A::atGP_Plus_Bloemen, A::atGP_Plus_Planten};
        // Tag 5 takes typen[4], atGP_Plus_Bloemen, and counts as a large lot; tag 3 takes
        // atPlantenKlok and does not.
        klok(typen[tag - 1], tag != 1 && tag != 3);
    } else if (tag == 8 || tag == 9) {
        klok(tag == 8 ? A::atBloemKlokGP : A::atPlantenKlokGP, false);
        k.monsterkarVoorKlok = true;
        k.vestiging = TVestiging::vesNaaldwijk;
        // A transport set here survives, since the default tmSTW is given only to an undetermined
        // one.
        k.transport = TTransportmiddel::tmDC;
    } else if (tag >= 41 && tag <= 44) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP};
        klok(typen[tag - 41], tag == 42 || tag == 44);
        k.monsterkarVoorKlok = true;
        k.vestiging = TVestiging::vesAalsmeer;
    } else if (tag >= 101 && tag <= 104) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP};
        // Tag 103 gives soort 3 and so typen[2], atPlantenKlok, without the large-lot flag.
        klok(typen[soort - 1], tag == 102 || tag == 104);
        k.vestiging = TVestiging::vesEde;
    } else if (tag == 7 || tag == 107 || (tag >= 21 && tag <= 23) || (tag >= 31 && tag <= 33)) {
        k.aanvoertype = A::atConnect_DIS;
        k.berichttype = TBerichtType::btConnect;
        k.grotePartij = tag == 23 || tag == 33;
        // Tag 7 leaves the site open, so page and site list decide it.
        if (tag == 107)
            k.vestiging = TVestiging::vesEde;
        else if (tag != 7)
            k.vestiging = TVestiging::vesAalsmeer;
    } else if ((tag >= 51 && tag <= 53) || (tag >= 61 && tag <= 63)) {
        k.aanvoertype = A::atConnect_BDO;
        k.berichttype = TBerichtType::btConnect;
        k.bdo = true;
        k.grotePartij = tag == 53 || tag == 63;
        k.vestiging = TVestiging::vesAi2;
    } else {
        return std::nullopt;
    }
    return k;
}

} // namespace

std::optional<NieuweEABKeuze> KeuzeVanNotaknop(int tag, const QString &pagina,
                                               const std::function<QStringList(core::TVeiling)> &kwekernummers)
{
    std::optional<NieuweEABKeuze> keuze = keuzeVanTag(tag);
    if (!keuze)
        return std::nullopt;
    NieuweEABKeuze &k = *keuze;
    // Only an open site follows the page: tag 102 stays vesEde on a tsVBA page as well.
    if (k.vestiging == TVestiging::vesOnbepaald && pagina.startsWith(QStringLiteral("tsVBA")))
        k.vestiging = TVestiging::vesAalsmeer;
    if (k.vestiging == TVestiging::vesOnbepaald) {
        const core::VestigingKeuzes fh = core::VestigingenFH();
        k.vestiging = fh.isEmpty() ? TVestiging::vesAalsmeer : core::VeilingnummerToVestiging(fh.first().veilingnummer);
    }
    if (k.transport == TTransportmiddel::tmOnbepaald)
        k.transport = TTransportmiddel::tmSTW;
    if (k.monsterkarVoorKlok && k.naTransport == TTransportmiddel::tmOnbepaald)
        k.naTransport = TTransportmiddel::tmSTW;
    const QStringList eigen = kwekernummers(core::VestigingToVeiling(k.vestiging));
    // Without own numbers the field keeps its initial value; text that is no number becomes 0.
    if (!eigen.isEmpty())
        k.kwekernummer = eigen.first().trimmed().toInt();
    return keuze;
}

} // namespace deliverynotes
