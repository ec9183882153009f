// The data conversions that follow a schema upgrade from an old build: the
// sort codes moved out of the product row (below build 187) and the photo
// codes rebuilt by checking all products (up to build 190), and the code
// lists refreshed when their auction groups are missing. All need the
// code lists, so the code-list side hands them in; the gate only records
// what is due, and the record stays until the conversions have finished.
#include "core/database/databaseversie.h"

#include "core/database/dm.h"
#include "platform/actions/dialogs.h"
#include "platform/system/registrystate.h"

namespace core {

void DatabaseVersie::ConversiesNaUpgrade(platform::Dialogs &dialogs, CodelijstConversies &conversies, int databaseBuild, int programmaBuild,
                              bool bijgewerkt)
{
    if (bijgewerkt && databaseBuild < 187) {
        dialogs.showMessage(QStringLiteral("De sorteerkoden moeten voor deze upgrade worden omgezet naar een nieuwe structuur. "
                                           "Dit kan enige tijd uren, afhankelijk van het aantal producten. Breek dit proces niet af (!). "));
        // Only the upgrade removes products without VBN code: the conversion
        // from the menu keeps every product.
        m_dm.ExecSQL(QStringLiteral("Delete from PRODUKT where PRODUKTKOD is NULL"));
        m_dm.ExecSQL(QStringLiteral("delete from PRODUKT where trim(PRODUKTKOD) = ''"));
        SorteerkodenOmzettenMetVerslag(dialogs, conversies);
    }
    // After a failed upgrade the schema is the old one: converting into it would spoil the data.
    if (bijgewerkt && programmaBuild > 190 && databaseBuild <= 190) {
        dialogs.ask(QStringLiteral("De Fotocodes moeten worden omgezet naar een nieuwe structuur. Dit kan enige tijd uren, afhankelijk "
                                   "van het aantal producten en de snelheid van de PC. Breek dit proces niet af (!)."),
                    platform::Buttons::Ok, platform::DialogIcon::Confirmation);
        conversies.AlleProduktenControlerenOpVBN(QDate::currentDate().addDays(1));
    }
}

bool DatabaseVersie::OudeSorteerkodekolommen()
{
    return m_dm.Get_IntValue(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PRODUKT' "
                                            "and trim(RDB$FIELD_NAME) in ('SORTEERKD1', 'SORTEERKD2', 'SORTEERKD3', 'SORTEERKD4')"))
        == 4;
}

void DatabaseVersie::SorteerkodenOmzettenMetVerslag(platform::Dialogs &dialogs, CodelijstConversies &conversies, bool bestaandeVervangen)
{
    if (!OudeSorteerkodekolommen()) {
        dialogs.showMessage(QStringLiteral("Er zijn geen oude sorteerkodes om om te zetten. De sorteerkodes van uw producten zijn niet gewijzigd."));
        return;
    }
    conversies.SorteerkodenOmzetten(bestaandeVervangen);
    const int omgezet = m_dm.Get_IntValue(QStringLiteral("select count(PRODUKT) from  EAB_PRODUKT_SORTEERKODE where BRIEFPOS < 5"));
    int verwacht = 0;
    for (int k = 1; k <= 4; ++k)
        verwacht += m_dm.Get_IntValue(QStringLiteral("select count(nummer) from  produkt where SORTEERKD%1 is not null").arg(k));
    if (omgezet < verwacht)
        dialogs.showMessage(QStringLiteral("Niet alle sorteerkodes zijn correct omgezet in de nieuwe structuur ( %1 van %2 ). "
                                           "Controleer de sorteerkodes van uw producten. ")
                                .arg(omgezet)
                                .arg(verwacht));
    else
        dialogs.showMessage(QStringLiteral("Alle %1 sorteerkodes zijn correct omgezet in de nieuwe structuur").arg(verwacht));
}

namespace {

// What is still to be converted after a successful upgrade, kept until the
// conversions have finished, so that a start after an interruption resumes
// them.
const QString kOpenstaand = QStringLiteral("Software\\Tulvermark\\Upgrade\\");

void zetOpenstaand(const QString &database, int vanaf, int naar)
{
    platform::RegistryState::writeString(kOpenstaand, QStringLiteral("Database"), database);
    platform::RegistryState::writeInteger(kOpenstaand, QStringLiteral("VanafBuild"), vanaf);
    platform::RegistryState::writeInteger(kOpenstaand, QStringLiteral("NaarBuild"), naar);
}

} // namespace

void DatabaseVersie::UpgradeConversiesOpenzetten(int databaseBuild, int programmaBuild)
{
    zetOpenstaand(m_dm.connectieParameters().value(0), databaseBuild, programmaBuild);
}

void DatabaseVersie::UitgesteldeUpgradeConversiesUitvoeren(platform::Dialogs &dialogs, CodelijstConversies &conversies)
{
    const QString database = m_dm.connectieParameters().value(0);
    if (platform::RegistryState::readString(kOpenstaand, QStringLiteral("Database")) != database)
        return;
    int vanaf = platform::RegistryState::readInteger(kOpenstaand, QStringLiteral("VanafBuild"), 0);
    const int naar = platform::RegistryState::readInteger(kOpenstaand, QStringLiteral("NaarBuild"), 0);
    conversies.VBNDataVernieuwen();
    // The sort codes add rows: once done they must not run again on a resume.
    if (vanaf < 187 && naar >= 187) {
        ConversiesNaUpgrade(dialogs, conversies, vanaf, 187, true);
        vanaf = 187;
        zetOpenstaand(database, vanaf, naar);
    }
    ConversiesNaUpgrade(dialogs, conversies, vanaf, naar, true);
    platform::RegistryState::writeString(kOpenstaand, QStringLiteral("Database"), QString());
}

} // namespace core
