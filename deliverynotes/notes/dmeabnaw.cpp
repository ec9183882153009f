// TDM_EAB: the grower record (NAW) of the note's grower number at the note's
// auction, and what the note takes from it.
#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

using core::TVeiling;

namespace {

QString nawVeld(const core::TDM &dm, const char *kolom)
{
    return dm.cdsNAW->fieldByName(QString::fromLatin1(kolom)).asString().trimmed();
}

} // namespace

int TDM_EAB::GetNAWNummer()
{
    return core::Get_NAWNummer(m_dm, getal("KWEKERNUMMER"), core::VeilingToNAWVeilingcode(GetVeiling(), {}), true);
}

QString TDM_EAB::GetPlantenpaspoortLand()
{
    return GetNAWNummer() > 0 ? nawVeld(m_dm, "PLANTENPASPOORTLAND") : QString();
}

QString TDM_EAB::GetPlantenpaspoortnummer()
{
    if (GetNAWNummer() <= 0) {
        platform::dialogs().showMessage(QStringLiteral("Plantenpaspoort registratienummer niet ingevoerd"));
        return {};
    }
    return nawVeld(m_dm, "PLANTENPASPOORTLAND") + QLatin1Char('-') + nawVeld(m_dm, "PLANTENPASPOORTNUMMER");
}

int TDM_EAB::GetBeeldbankAccount()
{
    const TVeiling veiling = GetVeiling();
    if (core::Get_NAWNummer(m_dm, getal("KWEKERNUMMER"), core::VeilingToNAWVeilingcode(veiling, {}), false) > 0) {
        const int account = m_dm.cdsNAW->fieldByName(QStringLiteral("BEELDBANKACCOUNT")).asInteger();
        if (account > 0)
            return account;
    }
    return veiling == TVeiling::Plantion ? 2 : 1;
}

core::TBeeldbank TDM_EAB::KiesBeeldbankAccount()
{
    const int account = GetBeeldbankAccount();
    if (account >= 1)
        return m_dm.beeldbank().Get_BeeldbankVanAccount(account);
    return GetVeiling() == TVeiling::Plantion ? core::TBeeldbank::bbPlantion : core::TBeeldbank::bbFloraHolland;
}

int TDM_EAB::GetFustVerrekenenOpNummer()
{
    const int nummer = core::Get_FustVerrekenenOpNummer(m_dm, getal("KWEKERNUMMER"), core::VeilingToNAWVeilingcode(GetVeiling(), {}));
    if (nummer != 0)
        return nummer;
    return m_dm.cdsAlginst->fieldByName(QStringLiteral("FUSTVERREKENENOPNUMMER")).asInteger();
}

} // namespace deliverynotes
