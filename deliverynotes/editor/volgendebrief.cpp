/*
 * Carries values from one delivery note to the next in two steps. OnthoudVorigeBrief copies them
 * out of the note module and the trolleys, and VolgendeBriefMaken later puts them into a fresh
 * note. The copy must be taken first, because making the new note replaces what both objects hold.
 */
#include "deliverynotes/editor/volgendebrief.h"

#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/trolleys/notakarren.h"

namespace deliverynotes {

namespace {

const char *const meegenomen[] = {"KOPER_NUMMER",       "KOPER_NAAM",        "EAN_TRANSPORTEUR", "EAN_VERVOLGTRANSPORTEUR",
                                  "EAN_AFLEVERLOCATIE", "EAN_TUSSENLOCATIE", "EAN_EINDLOCATIE",  "TEKST_AFLEVERLOCATIE"};

} // namespace

VorigeBrief OnthoudVorigeBrief(TDM_EAB &eab, const NotaKarren &karren)
{
    VorigeBrief v;
    NieuweEABKeuze &k = v.keuze;
    k.aanvoertype = eab.soorten().GetAanvoerType();
    k.bdo = eab.soorten().IsBDO();
    k.ingeleverdeBrief = eab.soorten().IsIngeleverdeBrief();
    k.grotePartij = eab.soorten().IsGrotePartij();
    k.monsterkarVoorKlok = eab.soorten().IsMonsterkarVoorKlok();
    k.vestiging = eab.soorten().GetEindvestiging();
    k.berichttype = eab.soorten().GetBerichtType();
    k.kwekernummer = eab.cdsEAB->fieldByName(QStringLiteral("KWEKERNUMMER")).asInteger();
    // With a sample trolley before the clock, transport holds the sample trolley's means and the
    // note's own moves to naTransport. Otherwise naTransport keeps its default.
    if (k.monsterkarVoorKlok) {
        k.transport = eab.soorten().GetTransportmiddelMonsterkar();
        k.naTransport = eab.soorten().GetTransportmiddel();
    } else {
        k.transport = eab.soorten().GetTransportmiddel();
    }
    for (const char *naam : meegenomen)
        v.velden.emplace_back(QString::fromLatin1(naam), eab.cdsEAB->fieldByName(QString::fromLatin1(naam)).value());
    v.bemiddeld = eab.soorten().IsConnect();
    v.karvolgnummer = karren.eersteKarvolgnummer;
    v.karren = karren.telling.kolommen();
    v.legbordenPerKar = karren.telling.legbordenPerKar;
    return v;
}

int VolgendKarvolgnummer(const VorigeBrief &vorige, bool karvolgnummerAfdrukken)
{
    // A previous note that began at 4 and had 3 trolleys used 4, 5 and 6, so the next begins at 7.
    // In other cases numbering restarts at 1.
    return vorige.bemiddeld && karvolgnummerAfdrukken ? vorige.karvolgnummer + vorige.karren : 1;
}

void VolgendeBriefMaken(Aanvoerbrief &brief, NotaKarren &karren, const VorigeBrief &vorige, bool schoneLei,
                        bool karvolgnummerAfdrukken)
{
    // Only a note that was created takes the values: after a failure the
    // editor still holds the previous, made note, which must stay as it is.
    brief.Nieuw(vorige.keuze);
    karren.Nieuw();
    // The clean slate still keeps the kind of note, because vorige.keuze was already used above.
    if (schoneLei)
        return;
    for (const auto &[naam, waarde] : vorige.velden)
        if (!waarde.isNull() && !waarde.toString().trimmed().isEmpty())
            brief.ZetVeld(naam, waarde);
    platform::Dataset *eab = brief.module().cdsEAB;
    // Setting fields can leave the record in edit state, so it is posted before the trolley values
    // are set.
    if (eab->active() && eab->state() != platform::DatasetState::Browse)
        eab->post();
    karren.eersteKarvolgnummer = VolgendKarvolgnummer(vorige, karvolgnummerAfdrukken);
    karren.telling.legbordenPerKar = vorige.legbordenPerKar;
}

} // namespace deliverynotes
