// The grower record (NAW) of the note's grower number at the note's auction,
// and what the note takes from it.
#include "deliverynotes/notes/dmeabnaw.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "deliverynotes/notes/dmeab.h"
#include "core/settings/instellingen.h"

namespace deliverynotes {

using core::TVeiling;

namespace {

// Reads from whatever row cdsNAW stands on, so a grower lookup must come first and give a positive
// number; the methods below all keep to that order.
QString nawVeld(const core::TDM &dm, const char *kolom)
{
    return dm.cdsNAW->fieldByName(QString::fromLatin1(kolom)).asString().trimmed();
}

} // namespace

EABNaw::EABNaw(core::TDM &dm, TDM_EAB &nota)
    : m_dm(dm)
    , m_nota(nota)
{
}

// With the note dataset closed this gives 0, and the lookups below then run with grower number 0
// instead of failing on a missing row.
int EABNaw::kwekernummer() const
{
    return m_nota.cdsEAB->active() ? m_nota.cdsEAB->fieldByName(QStringLiteral("KWEKERNUMMER")).asInteger() : 0;
}

int EABNaw::GetNAWNummer()
{
    return core::Get_NAWNummer(m_dm, kwekernummer(), core::VeilingToNAWVeilingcode(m_nota.soorten().GetVeiling()).waarde, true);
}

// The call to GetNAWNummer does more than test: the land is read from the cdsNAW row that this
// lookup leaves current.
QString EABNaw::GetPlantenpaspoortLand()
{
    return GetNAWNummer() > 0 ? nawVeld(m_dm, "PLANTENPASPOORTLAND") : QString();
}

QString EABNaw::GetPlantenpaspoortnummer()
{
    if (GetNAWNummer() <= 0)
        return {};
    return nawVeld(m_dm, "PLANTENPASPOORTLAND") + QLatin1Char('-') + nawVeld(m_dm, "PLANTENPASPOORTNUMMER");
}

// A positive BEELDBANKACCOUNT in the grower record wins. A missing record and a record with
// account 0 end alike in the default of the auction: 2 for Plantion, 1 for every other.
int EABNaw::GetBeeldbankAccount()
{
    const TVeiling veiling = m_nota.soorten().GetVeiling();
    if (core::Get_NAWNummer(m_dm, kwekernummer(), core::VeilingToNAWVeilingcode(veiling).waarde, false) > 0) {
        const int account = m_dm.cdsNAW->fieldByName(QStringLiteral("BEELDBANKACCOUNT")).asInteger();
        if (account > 0)
            return account;
    }
    return veiling == TVeiling::Plantion ? 2 : 1;
}

core::TBeeldbank EABNaw::KiesBeeldbankAccount()
{
    const int account = GetBeeldbankAccount();
    if (account >= 1)
        return m_nota.beeldbank().Get_BeeldbankVanAccount(account);
    return m_nota.soorten().GetVeiling() == TVeiling::Plantion ? core::TBeeldbank::bbPlantion : core::TBeeldbank::bbFloraHolland;
}

int EABNaw::GetFustVerrekenenOpNummer()
{
    const int nummer =
        core::Get_FustVerrekenenOpNummer(m_dm, kwekernummer(), core::VeilingToNAWVeilingcode(m_nota.soorten().GetVeiling()).waarde);
    // 0 means that the lookup gave no number for this grower at this auction; the number from the
    // settings then applies.
    if (nummer != 0)
        return nummer;
    return m_dm.instellingen().fustverrekenenOpNummer();
}

} // namespace deliverynotes
