// TDM_EAB: what kind of note the current note is (the rules are in eabsoort.h).
#include "deliverynotes/notes/dmeab.h"

#include "deliverynotes/notes/eabsoort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using namespace core;

namespace {

// What a kind rule has to tell reaches the module's owner as a plain message.
Melder melding(platform::Dialogs &dialogs)
{
    // The lambda holds `dialogs` by reference, so the Melder may not outlive it; the callers below
    // use it up within one call.
    return [&dialogs](const QString &tekst) { dialogs.showMessage(tekst); };
}

} // namespace

TAanvoerType TDM_EAB::GetAanvoerType()
{
    // Trimmed first, so that padding around the stored code does not take part in the comparison.
    return StringToAanvoerType(veld("AANVOERTYPE").trimmed());
}

// Nothing is remembered between calls: each one converts the field again and can show the rule's
// message again, also when it comes through IsConnect or IsKlokservice.
TBerichtType TDM_EAB::GetBerichtType()
{
    return StringToBerichtType(veld("BERICHTTYPE").trimmed(), melding(m_dialogs));
}

TVestiging TDM_EAB::GetEindvestiging()
{
    return VeilingnummerToVestiging(getal("EINDVESTIGING"));
}

// The auction is not a field of its own: EINDVESTIGING gives the site, and the site gives the
// auction.
TVeiling TDM_EAB::GetVeiling()
{
    return VestigingToVeiling(GetEindvestiging());
}

TTransportmiddel TDM_EAB::GetTransportmiddel()
{
    return CodeToTransportmiddel(getal("TRANSPORTMIDDEL"));
}

// The warning comes with every call while the note names no transport, so a caller that needs the
// answer twice does better to keep it.
TTransportmiddel TDM_EAB::GetTransportmiddelMonsterkar()
{
    const TTransportmiddel middel = CodeToTransportmiddel(getal("TRANSPORTMIDDEL_MONSTERKAR"));
    if (middel != TTransportmiddel::tmOnbepaald && middel != TTransportmiddel::tmGeen)
        return middel;
    m_dialogs.warning(
        QStringLiteral("Let op : transportmiddel van Monsterkar was niet opgegeven: Stapelwagen wordt gebruikt !"));
    return TTransportmiddel::tmSTW;
}

bool TDM_EAB::IsKlok()
{
    // The namespace is needed: inside the class the bare name finds this member, which takes no
    // arguments, and hides the rule.
    return deliverynotes::IsKlok(GetAanvoerType());
}

bool TDM_EAB::IsGrotePartij()
{
    return deliverynotes::IsGrotePartij(GetAanvoerType(), veld("GP"));
}

bool TDM_EAB::IsPlanten()
{
    return deliverynotes::IsPlanten(GetAanvoerType());
}

bool TDM_EAB::IsBloemen()
{
    return deliverynotes::IsBloemen(GetAanvoerType());
}

bool TDM_EAB::IsSnijbloemen()
{
    return deliverynotes::IsSnijbloemen(veld("SNYBLOEMEN"), GetAanvoerType());
}

bool TDM_EAB::IsFloraHollandKlok()
{
    return GetVeiling() == TVeiling::FloraHolland && IsKlok();
}

// Takes the type as an argument, so that a type other than the note's own can be asked about;
// whether it is a clock note still comes from the current note.
bool TDM_EAB::IsConnectBerichtType(TBerichtType type)
{
    return deliverynotes::IsConnectBerichtType(type, IsKlok(), melding(m_dialogs));
}

bool TDM_EAB::IsConnect()
{
    return IsConnectBerichtType(GetBerichtType());
}

bool TDM_EAB::IsKlokservice()
{
    return GetBerichtType() == TBerichtType::btKlokservice;
}

bool TDM_EAB::IsBDO()
{
    return IsJa(veld("BDO"));
}

bool TDM_EAB::IsNietBDO()
{
    return !IsBDO();
}

bool TDM_EAB::IsBDOEenBrief()
{
    return deliverynotes::IsBDOEenBrief(getal("AANTAL_PARTIJEN"), veld("BDO"), getal("AANTALKARREN"), veld("IEDERE_KAR_EEN_BRIEF"));
}

bool TDM_EAB::IsIngeleverdeBrief()
{
    return IsJa(veld("INGELEVERDEBRIEF"));
}

bool TDM_EAB::IsMonsterkarVoorKlok()
{
    return IsJa(veld("MONSTERKAR_VOOR_KLOK"));
}

bool TDM_EAB::IsVBAMonsterkarVoorKlok()
{
    return IsMonsterkarVoorKlok() && GetVeiling() == TVeiling::Aalsmeer;
}

bool TDM_EAB::IsMonsterkarGP()
{
    // One sample trolley is not enough: 1 gives false, 2 gives true. The trolleys are counted only
    // when the flag is set.
    return IsMonsterkarVoorKlok() && m_karren.AantalMonsterkarren() > 1;
}

bool TDM_EAB::IsDenenveilen()
{
    return deliverynotes::IsDenenveilen(IsMonsterkarVoorKlok(), GetEindvestiging(), GetTransportmiddel());
}

bool TDM_EAB::IsVBA()
{
    return GetVeiling() == TVeiling::Aalsmeer;
}

bool TDM_EAB::IsVBADCKlok()
{
    return deliverynotes::IsVBADCKlok(GetVeiling(), IsKlok(), GetTransportmiddel(), IsMonsterkarVoorKlok());
}

bool TDM_EAB::MetQRCode(bool a4)
{
    return deliverynotes::MetQRCode(a4, IsKlok(), GetEindvestiging());
}

bool TDM_EAB::HeeftOrderPartijen(int eab)
{
    if (!IsConnect())
        return false;
    const int nota = eabOfHuidige(eab);
    // A shortcut that can only say yes. It looks at the one lot the list stands on, and the EAB
    // test is there because that list may belong to another note than the one asked about.
    if (cdsPartijen->active() && !cdsPartijen->isEmpty()
        && cdsPartijen->fieldByName(QStringLiteral("EAB")).asInteger() == nota
        && cdsPartijen->fieldByName(QStringLiteral("INTERN_ORDERNUMMER")).asInteger() > 0)
        return true;
    // With order number 0 on the current lot and 12 on another, the shortcut fails and the count
    // of 1 still gives true. A lot whose order number is null is not counted.
    return platform::leesWaarde(QStringLiteral("select count(NUMMER) from EAB_PARTIJEN where EAB = ? and INTERN_ORDERNUMMER > 0"), {nota})
               .toInt()
        > 0;
}

bool TDM_EAB::HeeftRestkar()
{
    return m_karren.FustenRestkar() > 0;
}

} // namespace deliverynotes
