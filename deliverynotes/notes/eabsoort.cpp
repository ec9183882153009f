/*
 * Answers yes-or-no questions about a delivery note from its stored codes and flags, and derives
 * how far the note has come. Everything is computed from the arguments alone, so callers must pass
 * values of the same note together. The result of IsKlok is the isKlok that the Connect, Danish
 * container and QR code questions expect. BepaalStatus yields a number that StatusTekst turns into
 * text by its position in the list.
 */
#include "deliverynotes/notes/eabsoort.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TBerichtType;
using core::TTransportmiddel;
using core::TVeiling;
using core::TVestiging;

bool IsJa(const QString &vlag)
{
    return vlag.trimmed() == QStringLiteral("J");
}

bool IsKlok(TAanvoerType type)
{
    switch (type) {
    case TAanvoerType::atBloemKlok:
    case TAanvoerType::atBloemKlokGP:
    case TAanvoerType::atPlantenKlok:
    case TAanvoerType::atPlantenKlokGP:
    case TAanvoerType::atGP_Plus_Bloemen:
    case TAanvoerType::atGP_Plus_Planten:
        return true;
    default:
        return false;
    }
}

bool IsPlanten(TAanvoerType type)
{
    return type == TAanvoerType::atPlantenKlok || type == TAanvoerType::atPlantenKlokGP
        || type == TAanvoerType::atGP_Plus_Planten;
}

bool IsBloemen(TAanvoerType type)
{
    return type == TAanvoerType::atBloemKlok || type == TAanvoerType::atBloemKlokGP
        || type == TAanvoerType::atGP_Plus_Bloemen;
}

// The supply type wins over the flag: a GP type is a large lot even when the flag says "N", and
// the flag decides for the other types only.
bool IsGrotePartij(TAanvoerType type, const QString &gp)
{
    switch (type) {
    case TAanvoerType::atBloemKlokGP:
    case TAanvoerType::atPlantenKlokGP:
    case TAanvoerType::atGP_Plus_Bloemen:
    case TAanvoerType::atGP_Plus_Planten:
        return true;
    default:
        return IsJa(gp);
    }
}

bool IsSnijbloemen(const QString &snybloemen, TAanvoerType type)
{
    const QString vlag = snybloemen.trimmed();
    if (vlag == QStringLiteral("J"))
        return true;
    if (vlag == QStringLiteral("N"))
        return false;
    return IsBloemen(type);
}

// The switch names the known message types without a default, so the last return is reached only
// by a value outside them, and its reason lets the caller tell that from an ordinary no.
core::Omzetting<bool> IsConnectBerichtType(TBerichtType type, bool isKlok)
{
    switch (type) {
    case TBerichtType::btConnect:
    case TBerichtType::btIngeleverdeBrief:
    case TBerichtType::btStandaardVerkoop:
        return {true, {}};
    case TBerichtType::btKlokservice:
        return {!isKlok, {}};
    case TBerichtType::btOnbepaald:
    case TBerichtType::btKlok:
    case TBerichtType::btxxxVersveilen:
    case TBerichtType::btAdministratiefGeveild:
    case TBerichtType::btVVM_Commerciele:
    case TBerichtType::btVVM_Logistiek:
        return {false, {}};
    }
    return {false, QStringLiteral("onbekend BerichtType")};
}

bool IsBDOEenBrief(int aantalPartijen, const QString &bdo, int aantalKarren, const QString &iedereKarEenBrief)
{
    // Only an explicit "N" allows the single letter; an empty flag does not, which is why this is
    // not written as !IsJa.
    return aantalPartijen >= 2 && IsJa(bdo) && aantalKarren >= 2 && iedereKarEenBrief.trimmed() == QStringLiteral("N");
}

bool IsDenenveilen(bool monsterkarVoorKlok, TVestiging eindvestiging, TTransportmiddel middel)
{
    return monsterkarVoorKlok && eindvestiging == TVestiging::vesNaaldwijk && middel == TTransportmiddel::tmDC;
}

bool IsVBADCKlok(TVeiling veiling, bool isKlok, TTransportmiddel middel, bool monsterkarVoorKlok)
{
    return veiling == TVeiling::Aalsmeer && isKlok && middel == TTransportmiddel::tmDC && !monsterkarVoorKlok;
}

bool MetQRCode(bool a4, bool isKlok, TVestiging eindvestiging)
{
    switch (eindvestiging) {
    case TVestiging::vesBleiswijk:
    case TVestiging::vesRheinMaas:
    case TVestiging::vesAi2:
    case TVestiging::vesOnbepaald:
        return false;
    default:
        return a4 && isKlok;
    }
}

// The checks run from the earliest stage to the latest, and the first two return at once: a note
// without message is 1 whatever the other fields hold, and an unsent one is 2 even with an answer
// or auctioned units.
int BepaalStatus(const EABStatusGegevens &eab)
{
    if (!eab.heeftBericht)
        return 1;
    if (!eab.verzonden)
        return 2;
    // An empty answer is read as not received, so a sent note without one gets 3. An answer
    // outside the five known ones leaves the status at 0.
    const int aperak = eab.aperakStatus.isNull() ? core::APERAKSTATUS_NIETONTVANGEN : eab.aperakStatus.toInt();
    int status = 0;
    switch (aperak) {
    case core::APERAKSTATUS_BEVESTIGD: status = 4; break;
    case core::APERAKSTATUS_WAARSCHUWING1: status = 5; break;
    case core::APERAKSTATUS_WAARSCHUWING2: status = 6; break;
    case core::APERAKSTATUS_AFGEKEURD: status = 7; break;
    case core::APERAKSTATUS_NIETONTVANGEN: status = 3; break;
    default: break;
    }
    // Auction results override the answer: with 10 units in total, 10 auctioned gives 8 and 4
    // gives 9, even for a rejected note. A count above the total also gives 9, because only
    // equality means complete.
    if (eab.fustenGeveild > 0)
        status = eab.fustenGeveild == eab.fustenTotaal ? 8 : 9;
    return status;
}

const QStringList &StatusTeksten()
{
    // The position is the status number BepaalStatus returns, so an entry inserted or moved here
    // shifts the texts of those numbers.
    static const QStringList teksten{
        QStringLiteral("onbepaald"),
        QStringLiteral("geen EAB aangemaakt"),
        QStringLiteral("klaar voor verzenden"),
        QStringLiteral("verzonden (onbevestigd)"),
        QStringLiteral("bevestigd"),
        QStringLiteral("waarschuwing"),
        QStringLiteral("fouten"),
        QStringLiteral("afgekeurd"),
        QStringLiteral("geveild"),
        QStringLiteral("gedeeltelijk geveild"),
    };
    return teksten;
}

QString StatusTekst(int status)
{
    // QList::value gives an empty string for a status outside the list instead of failing.
    return StatusTeksten().value(status);
}

} // namespace deliverynotes
