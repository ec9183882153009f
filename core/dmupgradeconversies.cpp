// The data conversions that follow a schema upgrade from an old build: the
// sort codes moved out of the product row (below build 187) and the photo
// codes rebuilt by checking all products (up to build 190). Both need the
// code lists, so the code-list side supplies them; the gate only remembers
// what is due until they are there.
#include "core/dm.h"

#include "platform/dialogs.h"

#include <utility>

namespace core {

void TDM::ConversiesNaUpgrade(int databaseBuild, int programmaBuild, bool bijgewerkt)
{
    if (bijgewerkt && databaseBuild < 187 && codelijstConversies) {
        platform::dialogs().showMessage(QStringLiteral("De sorteerkoden moeten voor deze upgrade worden omgezet naar een nieuwe structuur. "
                                                       "Dit kan enige tijd uren, afhankelijk van het aantal producten. Breek dit proces niet af (!). "));
        ExecSQL(QStringLiteral("Delete from PRODUKT where PRODUKTKOD is NULL"));
        SorteerkodenOmzettenMetVerslag();
    }
    if (programmaBuild > 190 && databaseBuild <= 190 && codelijstConversies) {
        platform::dialogs().ask(QStringLiteral("De Fotocodes moeten worden omgezet naar een nieuwe structuur. Dit kan enige tijd uren, afhankelijk "
                                               "van het aantal producten en de snelheid van de PC. Breek dit proces niet af (!)."),
                                platform::Buttons::Ok, platform::DialogIcon::Confirmation);
        codelijstConversies->AlleProduktenControlerenOpVBN(true, QDate::currentDate().addDays(1));
    }
}

void TDM::SorteerkodenOmzettenMetVerslag()
{
    if (!codelijstConversies)
        return;
    codelijstConversies->SorteerkodenOmzetten();
    const int omgezet = Get_IntValue(QStringLiteral("select count(PRODUKT) from  EAB_PRODUKT_SORTEERKODE where BRIEFPOS < 5"));
    int verwacht = 0;
    for (int k = 1; k <= 4; ++k)
        verwacht += Get_IntValue(QStringLiteral("select count(nummer) from  produkt where SORTEERKD%1 is not null").arg(k));
    if (omgezet < verwacht)
        platform::dialogs().showMessage(QStringLiteral("Niet alle sorteerkodes zijn correct omgezet in de nieuwe structuur ( %1 van %2 ). "
                                                       "Controleer de sorteerkodes van uw producten. ")
                                            .arg(omgezet)
                                            .arg(verwacht));
    else
        platform::dialogs().showMessage(QStringLiteral("Alle %1 sorteerkodes zijn correct omgezet in de nieuwe structuur").arg(verwacht));
}

void TDM::UitgesteldeUpgradeConversiesUitvoeren()
{
    const UitgesteldeUpgrade upgrade = std::exchange(m_uitgesteldeUpgrade, {});
    if (upgrade.open)
        ConversiesNaUpgrade(upgrade.databaseBuild, upgrade.programmaBuild, upgrade.bijgewerkt);
}

} // namespace core
