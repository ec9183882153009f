#include "tests/support/testdm.h"

#include "core/databaselogin.h"
#include "platform/registrystate.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport {

namespace {

TestDatabase &metInstellingen(TestDatabase &database, const QTemporaryDir &map, const QString &wachtwoord)
{
    platform::RegistryState::setFilePath(map.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(map.filePath(QStringLiteral("database.ini")));
    if (!wachtwoord.isEmpty())
        core::SetDatabaseWachtwoord(wachtwoord);
    // Like an installed program, the module starts with its message folders
    // set (here inside the fixture's folder); a test that sets them keeps its own.
    QSqlQuery zet(database.connection());
    for (const char *kolomNaam : {"DIR1", "DIR3"}) {
        const QString kolom = QString::fromLatin1(kolomNaam);
        zet.prepare(QStringLiteral("update ALGINST set %1 = ? where %1 is null").arg(kolom));
        zet.addBindValue(map.filePath(QStringLiteral("Berichten/") + kolom));
        zet.exec();
    }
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
