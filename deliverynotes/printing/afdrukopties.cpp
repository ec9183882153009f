/*
 * Translates the A4 menu choices into the value stored in the settings row, and derives from
 * settings, auction and site how a note's print options start. The stored value is "N" for off,
 * "J" for on and "B" for blank paper. Most functions only calculate; the two A4Keuze functions
 * write the setting and then update the open note.
 */
#include "deliverynotes/printing/afdrukopties.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/printing/briefcodebediening.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/abort.h"

namespace deliverynotes {

using core::TVeiling;
using core::TVestiging;

QString A4Kolom(TVeiling veiling)
{
    switch (veiling) {
    case TVeiling::Aalsmeer: return QStringLiteral("VBA_A4");
    case TVeiling::FloraHolland: return QStringLiteral("FH_A4");
    case TVeiling::Plantion: return QStringLiteral("PLANTION_A4");
    default: return {};
    }
}

// Works as a switch: on becomes "N"; off becomes "B" for Aalsmeer with blank paper checked,
// otherwise "J".
QString A4NaA4Printen(TVeiling veiling, bool a4Aan, bool blanco)
{
    if (a4Aan)
        return QStringLiteral("N");
    return veiling == TVeiling::Aalsmeer && blanco ? QStringLiteral("B") : QStringLiteral("J");
}

// Checking blank paper gives "B" even when A4 was off, so it turns A4 on too. Unchecking falls
// back to "J" or "N".
QString A4NaBlanco(bool blanco, bool a4Aan)
{
    if (!blanco)
        return QStringLiteral("B");
    return a4Aan ? QStringLiteral("J") : QStringLiteral("N");
}

void A4KeuzeBewaren(core::TDM &dm, Aanvoerbrief &brief, const QString &waarde)
{
    const QString kolom = A4Kolom(brief.module().soorten().GetVeiling());
    if (kolom.isEmpty())
        platform::stopMetMelding(QStringLiteral("Veiling ongeldig/onbepaald. Procedure A4 Printen."));
    dm.SetFieldValue(dm.cdsAlginst->fieldByName(kolom), waarde, true);
    // Must follow the write, since the note's A4 mode is derived from the stored setting.
    brief.A4Herlezen();
}

void A4KeuzeToepassen(core::TDM &dm, Aanvoerbrief &brief, NotaKarren &karren, const QString &waarde)
{
    A4KeuzeBewaren(dm, brief, waarde);
    BriefcodesOpnieuw(brief, karren, false);
}

bool NAWAfdrukkenVanInstelling(core::TDM &dm, TVeiling veiling)
{
    const char *kolom = veiling == TVeiling::Aalsmeer ? "NAW_PRNT3" : "NAW_PRINTE";
    return dm.instellingen().jaVan(kolom);
}

bool A4KopieVanInstelling(core::TDM &dm, TVestiging vestiging, bool klok)
{
    return A4KopieenVanInstelling(vestiging, klok, A4KopieInstellingenUitAlginst(dm)) > 0;
}

bool BloemistenklokZichtbaar(bool klok, TVestiging vestiging)
{
    return klok && vestiging == TVestiging::vesNaaldwijk;
}

bool BloemistenklokBewaard(bool klok, TVeiling veiling)
{
    return klok && veiling != TVeiling::Aalsmeer;
}

BriefcodeBediening BriefcodeBedieningVan(bool a4, TVeiling veiling)
{
    // The defaults of the struct allow both ways of changing the code.
    if (!a4)
        return {};
    return {veiling == TVeiling::Aalsmeer, veiling == TVeiling::Aalsmeer || veiling == TVeiling::Plantion};
}

} // namespace deliverynotes
