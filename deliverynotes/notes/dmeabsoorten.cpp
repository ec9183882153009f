// What kind of note the current note is (the rules are in eabsoort.h).
#include "deliverynotes/notes/dmeabsoorten.h"

#include "deliverynotes/notes/dmeab.h"

#include "deliverynotes/notes/eabsoort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using namespace core;

namespace {

// A kind rule's value; the reason it could not decide, when it has one,
// reaches the module's owner first as a plain message.
template <typename T>
T gemeld(const Omzetting<T> &omzetting, platform::Dialogs &dialogs)
{
    // The value is returned with or without a reason, so a caller cannot tell from the result that
    // a message was shown.
    if (!omzetting.reden.isEmpty())
        dialogs.showMessage(omzetting.reden);
    return omzetting.waarde;
}

} // namespace

// Keeps references only, so both objects must outlive this one. No field is read here, which means
// it can be built before a note is open.
EABSoorten::EABSoorten(TDM_EAB &nota, platform::Dialogs &dialogs)
    : m_nota(nota)
    , m_dialogs(dialogs)
{
}

// Read from the note at each call and not kept, so the answer follows when another note becomes
// the current one.
TAanvoerType EABSoorten::GetAanvoerType()
{
    return StringToAanvoerType(m_nota.veld("AANVOERTYPE").trimmed());
}

TBerichtType EABSoorten::GetBerichtType()
{
    return gemeld(StringToBerichtType(m_nota.veld("BERICHTTYPE").trimmed()), m_dialogs);
}

// The field holds an auction number; the site that comes out is what GetVeiling, IsDenenveilen and
// MetQRCode build on.
TVestiging EABSoorten::GetEindvestiging()
{
    return VeilingnummerToVestiging(m_nota.getal("EINDVESTIGING"));
}

TVeiling EABSoorten::GetVeiling()
{
    return VestigingToVeiling(GetEindvestiging());
}

TTransportmiddel EABSoorten::GetTransportmiddel()
{
    return CodeToTransportmiddel(m_nota.getal("TRANSPORTMIDDEL"));
}

// The result is for this call only: the stacking trolley is not written back to
// TRANSPORTMIDDEL_MONSTERKAR, so the next call warns again.
TTransportmiddel EABSoorten::GetTransportmiddelMonsterkar()
{
    const TTransportmiddel middel = CodeToTransportmiddel(m_nota.getal("TRANSPORTMIDDEL_MONSTERKAR"));
    // Two outcomes count as not given: a code that leaves the transport undetermined and one that
    // says there is none.
    if (middel != TTransportmiddel::tmOnbepaald && middel != TTransportmiddel::tmGeen)
        return middel;
    m_dialogs.warning(
        QStringLiteral("Let op : transportmiddel van Monsterkar was niet opgegeven: Stapelwagen wordt gebruikt !"));
    return TTransportmiddel::tmSTW;
}

bool EABSoorten::IsKlok()
{
    // Written with its namespace, because the member of the same name would otherwise be found
    // first and does not accept a type.
    return deliverynotes::IsKlok(GetAanvoerType());
}

bool EABSoorten::IsGrotePartij()
{
    return deliverynotes::IsGrotePartij(GetAanvoerType(), m_nota.veld("GP"));
}

bool EABSoorten::IsPlanten()
{
    return deliverynotes::IsPlanten(GetAanvoerType());
}

bool EABSoorten::IsBloemen()
{
    return deliverynotes::IsBloemen(GetAanvoerType());
}

bool EABSoorten::IsSnijbloemen()
{
    return deliverynotes::IsSnijbloemen(m_nota.veld("SNYBLOEMEN"), GetAanvoerType());
}

bool EABSoorten::IsFloraHollandKlok()
{
    return GetVeiling() == TVeiling::FloraHolland && IsKlok();
}

bool EABSoorten::IsConnectBerichtType(TBerichtType type)
{
    return gemeld(deliverynotes::IsConnectBerichtType(type, IsKlok()), m_dialogs);
}

// Two rules run here, each with its own reason: the conversion of the message type and then the
// Connect rule. One question can therefore show two messages.
bool EABSoorten::IsConnect()
{
    return IsConnectBerichtType(GetBerichtType());
}

bool EABSoorten::IsKlokservice()
{
    return GetBerichtType() == TBerichtType::btKlokservice;
}

bool EABSoorten::IsBDO()
{
    return IsJa(m_nota.veld("BDO"));
}

bool EABSoorten::IsNietBDO()
{
    return !IsBDO();
}

// The rule gets the BDO field as it is stored, not the answer of IsBDO, along with the numbers of
// lots and trolleys.
bool EABSoorten::IsBDOEenBrief()
{
    return deliverynotes::IsBDOEenBrief(m_nota.getal("AANTAL_PARTIJEN"), m_nota.veld("BDO"), m_nota.getal("AANTALKARREN"),
                                        m_nota.veld("IEDERE_KAR_EEN_BRIEF"));
}

bool EABSoorten::IsIngeleverdeBrief()
{
    return IsJa(m_nota.veld("INGELEVERDEBRIEF"));
}

bool EABSoorten::IsMonsterkarVoorKlok()
{
    return IsJa(m_nota.veld("MONSTERKAR_VOOR_KLOK"));
}

bool EABSoorten::IsVBAMonsterkarVoorKlok()
{
    return IsMonsterkarVoorKlok() && GetVeiling() == TVeiling::Aalsmeer;
}

// The flag is tested first, so the trolleys are left alone for a note without it; from 2 sample
// trolleys on the answer is true.
bool EABSoorten::IsMonsterkarGP()
{
    return IsMonsterkarVoorKlok() && m_nota.karren().AantalMonsterkarren() > 1;
}

// Uses the note's own transport and not that of the sample trolley, so asking this never brings up
// the warning of GetTransportmiddelMonsterkar.
bool EABSoorten::IsDenenveilen()
{
    return deliverynotes::IsDenenveilen(IsMonsterkarVoorKlok(), GetEindvestiging(), GetTransportmiddel());
}

bool EABSoorten::IsVBA()
{
    return GetVeiling() == TVeiling::Aalsmeer;
}

bool EABSoorten::IsVBADCKlok()
{
    return deliverynotes::IsVBADCKlok(GetVeiling(), IsKlok(), GetTransportmiddel(), IsMonsterkarVoorKlok());
}

bool EABSoorten::MetQRCode(bool a4)
{
    return deliverynotes::MetQRCode(a4, IsKlok(), GetEindvestiging());
}

// Goes from cheap to dear: the message type first, then the lot already in memory, and the
// database last. A note that is not Connect costs no query, though its type can still bring a
// message.
bool EABSoorten::HeeftOrderPartijen(int eab)
{
    if (!IsConnect())
        return false;
    const int nota = m_nota.eabOfHuidige(eab);
    // Open and not empty are tested before the fields are read. A lot of another note, or one
    // without an order number, decides nothing and leads on to the count.
    if (m_nota.cdsPartijen->active() && !m_nota.cdsPartijen->isEmpty()
        && m_nota.cdsPartijen->fieldByName(QStringLiteral("EAB")).asInteger() == nota
        && m_nota.cdsPartijen->fieldByName(QStringLiteral("INTERN_ORDERNUMMER")).asInteger() > 0)
        return true;
    // Runs on the note's own connection, so lots written in a transaction still open there count
    // as well. Without a match the count is 0 and the answer false.
    return platform::leesWaarde(m_nota.sqlConn(), QStringLiteral("select count(NUMMER) from EAB_PARTIJEN where EAB = ? and INTERN_ORDERNUMMER > 0"), {nota})
               .toInt()
        > 0;
}

// Any packaging left over for the remainder trolley, even a single piece, makes this true.
bool EABSoorten::HeeftRestkar()
{
    return m_nota.karren().FustenRestkar() > 0;
}

} // namespace deliverynotes
