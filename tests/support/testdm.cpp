/*
 * Opens the data module for a test on a fixture database. Both constructors pass the database
 * through metInstellingen, which turns the global settings paths to the fixture's own folder, sets
 * the password and fills the message folders. Only then do they install the scripted dialogs and,
 * in the body, open the module; a database that does not open throws.
 */
#include "tests/support/testdm.h"

#include "core/databaselogin.h"
#include "core/upgradevenster.h"
#include "platform/registrystate.h"
#include "tests/support/testthuis.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

// A fixture database has the program's build: asked for an upgrade, the
// fixture is wrong.
class GeenUpgrade final : public core::Upgradevenster {
public:
    void Upgraden(int databaseBuild, int programmaBuild) override
    {
        throw std::runtime_error("the test database (build " + std::to_string(databaseBuild) + ") is older than the program (build "
                                 + std::to_string(programmaBuild) + ")");
    }
};

GeenUpgrade geenUpgrade;

TestDatabase &metInstellingen(TestDatabase &database, const QTemporaryDir &map, const QString &wachtwoord)
{
    platform::RegistryState::setFilePath(map.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(map.filePath(QStringLiteral("database.ini")));
    // A password given by the test goes first; the server's own is used only for a database on a
    // server.
    if (!wachtwoord.isEmpty())
        core::SetDatabaseWachtwoord(wachtwoord);
    else if (DataOpServer())
        core::SetDatabaseWachtwoord(ServerWachtwoord());
    // Like an installed program, the module starts with its message folders
    // set (here inside the fixture's folder); a test that sets them keeps its own.
    QSqlQuery zet(database.connection());
    // Only a null is filled, so a database that already holds a folder keeps it: DIR1 becomes
    // "<map>/Berichten/DIR1".
    for (const char *kolomNaam : {"DIR1", "DIR3"}) {
        const QString kolom = QString::fromLatin1(kolomNaam);
        zet.prepare(QStringLiteral("update ALGINST set %1 = ? where %1 is null").arg(kolom));
        zet.addBindValue(map.filePath(QStringLiteral("Berichten/") + kolom));
        zet.exec();
    }
    return database;
}

} // namespace

// db's initialiser uses m_eigen and m_instellingen, so both must stay declared before db in the
// class.
TestDM::TestDM()
    : m_eigen(std::make_unique<TestDatabase>())
    , db(metInstellingen(*m_eigen, m_instellingen, {}))
    , dialogs(ScriptedDialogs::install())
{
    if (!dm.DataModuleCreate(DatabaseNaamVoor(db.path()), geenUpgrade))
        throw std::runtime_error("the test database does not open");
}

TestDM::TestDM(TestDatabase &database, const QString &wachtwoord)
    : db(metInstellingen(database, m_instellingen, wachtwoord))
    , dialogs(ScriptedDialogs::install())
{
    if (!dm.DataModuleCreate(DatabaseNaamVoor(db.path()), geenUpgrade))
        throw std::runtime_error("the test database does not open");
}

// A failing query is reported without stopping the test: the caller then gets an empty list.
QStringList TestDM::kolom(const QString &sql)
{
    QStringList waarden;
    QSqlQuery q(dm.sqlConn());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next())
        waarden << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed());
    return waarden;
}

} // namespace testsupport
