#include "tests/support/testdm.h"

#include "core/databaselogin.h"
#include "platform/registrystate.h"

#include <stdexcept>

namespace testsupport {

namespace {

TestDatabase &metInstellingen(TestDatabase &database, const QTemporaryDir &map, const QString &wachtwoord)
{
    platform::RegistryState::setFilePath(map.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(map.filePath(QStringLiteral("database.ini")));
    if (!wachtwoord.isEmpty())
        core::SetDatabaseWachtwoord(wachtwoord);
    return database;
}

} // namespace

TestDM::TestDM()
    : m_eigen(std::make_unique<TestDatabase>())
    , db(metInstellingen(*m_eigen, m_instellingen, {}))
    , dialogs(ScriptedDialogs::install())
{
    if (!dm.DataModuleCreate(db.path()))
        throw std::runtime_error("the test database does not open");
}

TestDM::TestDM(TestDatabase &database, const QString &wachtwoord)
    : db(metInstellingen(database, m_instellingen, wachtwoord))
    , dialogs(ScriptedDialogs::install())
{
    if (!dm.DataModuleCreate(db.path()))
        throw std::runtime_error("the test database does not open");
}

} // namespace testsupport
