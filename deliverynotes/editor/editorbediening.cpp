/*
 * Works out how the editor's controls should look for a note. EditorToestandVan reads the header,
 * the note's kinds and the options into a plain state, and EditorBedieningVoor derives the flags
 * and texts from that state alone, so it needs no open note. The state is a snapshot: after a
 * change to the note it has to be read again. Two small helpers translate single fields, the BDO
 * mark and the set-up block.
 */
#include "deliverynotes/editor/editorbediening.h"

#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"

namespace deliverynotes {

using core::TVeiling;

EditorBediening EditorBedieningVoor(const EditorToestand &t)
{
    EditorBediening b;
    const bool plantion = t.veiling == TVeiling::Plantion;
    const bool vvm = t.vandaagVoorMorgen;
    // A BDO note with one letter for all trolleys, computed again on
    // opening: no containers per trolley, and the one letter stays one.
    const bool eenBriefVoorAlles = t.karrenHerberekend && t.bdo && !t.iedereKarEenBrief;
    b.fustenRij = !eenBriefVoorAlles;
    b.iedereKarEenBriefZichtbaar = !vvm;
    b.iedereKarEenBriefBruikbaar = !eenBriefVoorAlles;
    // All three conditions must hold: one recomputation, a Plantion note or a "today for tomorrow"
    // note is enough to hide the option.
    b.monsterkarVoorKlok = !t.karrenHerberekend && !plantion && !vvm;
    b.vestiging = !vvm;
    b.vestigingLabel = vvm ? QStringLiteral("Vestiging niet van toepassing") : QStringLiteral("Veiling");
    b.aanvoertype = !vvm;
    b.afdrukken = !vvm;
    b.maakTekst = vvm ? QStringLiteral("Maak EAB") : QStringLiteral("Handgeschreven");
    b.maakHint = vvm ? QStringLiteral("Bij Vandaag Voor Morgen (commerciëel) hoort geen papieren brief") : QStringLiteral("Brief is met de hand geschreven.");
    b.totalenTitel = t.monsterkarVoorKlok ? QStringLiteral("Totalen (Volgpartij)") : QStringLiteral("Totalen");
    b.beladingTitel = t.monsterkarVoorKlok ? QStringLiteral("Belading per kar (volgpartij) ") : QStringLiteral("Belading per kar");
    b.belading = t.grotePartij || t.bemiddeld;
    b.restkar = t.bemiddeld;
    b.monsterkar = t.monsterkarVoorKlok;
    b.karvolgnummer = t.veiling == TVeiling::FloraHolland;
    return b;
}

EditorToestand EditorToestandVan(const Aanvoerbrief &brief)
{
    TDM_EAB &eab = brief.module();
    EditorToestand t;
    t.veiling = eab.soorten().GetVeiling();
    t.bdo = eab.soorten().IsBDO();
    // Anything but "N" counts as yes, so an empty field means a letter on every trolley.
    t.iedereKarEenBrief = eab.cdsEAB->fieldByName(QStringLiteral("IEDERE_KAR_EEN_BRIEF")).asString().trimmed() != QLatin1String("N");
    t.grotePartij = eab.soorten().IsGrotePartij();
    t.bemiddeld = brief.KolomKeuze().bemiddeld;
    t.monsterkarVoorKlok = eab.soorten().IsMonsterkarVoorKlok();
    t.vandaagVoorMorgen = eab.soorten().GetBerichtType() == core::TBerichtType::btVVM_Commerciele;
    t.karrenHerberekend = brief.Opties().herberekenKarren;
    return t;
}

std::optional<bool> BdoNaAanvoertype(bool bdo, int aanvoertypeCode)
{
    // Two kinds are BDO kinds. Going from one to the other keeps the mark, so the result is empty;
    // going from a BDO kind to any other gives false.
    const bool bdoSoort = aanvoertypeCode == int(core::TAanvoerType::atConnect_BDO) || aanvoertypeCode == int(core::TAanvoerType::atMonster_BDO);
    if (bdoSoort == bdo)
        return std::nullopt;
    return bdoSoort;
}

int HuidigOpstelblok(const QString &opstelblok)
{
    bool getal = false;
    // " 12 " gives 12, while "A3" and an empty text both fail to convert and give 0.
    const int blok = opstelblok.trimmed().toInt(&getal);
    return getal ? blok : 0;
}

} // namespace deliverynotes
