/*
 * Translates a button's tag and the page options into the choices for a new note, without touching
 * a window or the database. A single chain of tag ranges fills one NieuweEABKeuze that starts as a
 * clock message; a branch sets only what differs, so an undetermined site or transport is left for
 * the caller. The result holds a choice, or a message saying why there is none, or neither for an
 * unknown tag.
 */
#include "deliverynotes/notes/notaknoppen.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TBerichtType;
using core::TTransportmiddel;
using core::TVestiging;

namespace {

// Both ends are included. The branches below rely on this when they subtract the first tag to
// index their arrays.
bool tussen(int tag, int van, int tot)
{
    return tag >= van && tag <= tot;
}

} // namespace

NotaknopUitkomst KeuzeVanNotaknop(int tag, const NotaknopOpties &opties)
{
    using A = TAanvoerType;
    NieuweEABKeuze k;
    k.berichttype = TBerichtType::btKlok;
    const auto klok = [&k](A type, bool gp) {
        k.aanvoertype = type;
        k.grotePartij = gp;
    };
    // Connect with the BLO and "Ingeleverde Brief" options of a page.
    const auto connect = [&k](A zonderBLO, A metBLO, TBerichtType bericht, bool blo, bool ingeleverd) {
        k.aanvoertype = blo ? metBLO : zonderBLO;
        k.bdo = blo;
        k.ingeleverdeBrief = ingeleverd;
        // A handed-in letter overrides the message type of the page, while the kind still follows
        // BLO. Type 1 with both options on gives atMonster_BDO, bdo true and btIngeleverdeBrief.
        k.berichttype = ingeleverd ? TBerichtType::btIngeleverdeBrief : bericht;
    };

    if (tussen(tag, 1, 6)) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP, A::atGP_Plus_Bloemen, A::atGP_Plus_Planten};
        // Tag 5 takes typen[4], atGP_Plus_Bloemen, with grotePartij true; only tags 1 and 3 leave
        // that flag false.
        klok(typen[tag - 1], tag != 1 && tag != 3);
    } else if (tag == 8 || tag == 9) {
        // A GP kind goes with grotePartij false here, unlike tags 2 and 4, so the flag cannot be
        // derived from the kind.
        klok(tag == 8 ? A::atBloemKlokGP : A::atPlantenKlokGP, false);
        k.monsterkarVoorKlok = true;
        k.vestiging = TVestiging::vesNaaldwijk;
        k.transport = TTransportmiddel::tmDC;
    } else if (tussen(tag, 41, 44)) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP};
        klok(typen[tag - 41], tag == 42 || tag == 44);
        k.monsterkarVoorKlok = true;
    } else if (tussen(tag, 101, 104)) {
        const A typen[] = {A::atBloemKlok, A::atBloemKlokGP, A::atPlantenKlok, A::atPlantenKlokGP};
        klok(typen[tag - 101], tag == 102 || tag == 104);
        k.vestiging = TVestiging::vesEde;
    } else if (tag == 107) {
        connect(A::atConnect_DIS, A::atConnect_BDO, TBerichtType::btConnect, opties.bloPlantion, opties.ingeleverdPlantion);
        k.vestiging = TVestiging::vesEde;
    } else if (tag == 7) {
        // With no type chosen, typeFH is -1 and lands in the default branch, which gives the
        // message instead of a note.
        switch (opties.typeFH) {
        case 0:
            connect(A::atConnect_DIS, A::atConnect_BDO, TBerichtType::btConnect, opties.bloFH, opties.ingeleverdFH);
            break;
        case 1:
            connect(A::atMonster_LOG, A::atMonster_BDO, TBerichtType::btConnect, opties.bloFH, opties.ingeleverdFH);
            break;
        case 2:
            connect(A::atConnect_DIS, A::atConnect_BDO, TBerichtType::btKlokservice, opties.bloFH, opties.ingeleverdFH);
            break;
        default:
            return {std::nullopt, QStringLiteral("Onbekend Berichttype")};
        }
    } else if (tussen(tag, 21, 23) || tussen(tag, 31, 33)) {
        // Checked before anything is copied, so an undetermined kind never reaches a note from
        // these tags.
        if (opties.mva == A::atOnbepaald)
            return {std::nullopt, QStringLiteral("Geen Aanvoertype geselecteerd")};
        k.aanvoertype = opties.mva;
        k.bdo = opties.mva == A::atConnect_BDO;
        k.berichttype = TBerichtType::btConnect;
        k.grotePartij = tag == 23 || tag == 33;
    } else if (tussen(tag, 51, 53) || tussen(tag, 61, 63)) {
        k.aanvoertype = A::atConnect_BDO;
        k.berichttype = TBerichtType::btConnect;
        k.bdo = true;
        k.grotePartij = tag == 53 || tag == 63;
        k.vestiging = TVestiging::vesAi2;
    } else {
        return {};
    }
    return {k, {}};
}

} // namespace deliverynotes
