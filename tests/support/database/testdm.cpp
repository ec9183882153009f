#include "tests/support/database/testdm.h"

#include "core/database/databaselogin.h"
#include "core/maintenance/upgradevenster.h"
#include "platform/system/registrystate.h"
#include "tests/support/database/testthuis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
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

// Like an installed program, the module starts with its message folders set
// (here inside the folder `map`); a test that sets them keeps its own.
bool zetBerichtenmappen(QSqlDatabase db, const QString &map)
{
    QSqlQuery zet(db);
    bool gezet = true;
    for (const char *kolomNaam : {"DIR1", "DIR3"}) {
        const QString kolom = QString::fromLatin1(kolomNaam);
        zet.prepare(QStringLiteral("update ALGINST set %1 = ? where %1 is null").arg(kolom));
        zet.addBindValue(QDir(map).filePath(QStringLiteral("Berichten/") + kolom));
        gezet = zet.exec() && gezet;
    }
    return gezet;
}

// The settings folder that the first fixture alive in this process uses, and
// whether a fixture holds it now.
QTemporaryDir &procesMap()
{
    static QTemporaryDir map;
    return map;
}
bool procesMapInGebruik = false;

// A copy of the template whose message folders already lie in procesMap(),
// made once per process: a fixture on a copy of it needs no attachment of its
// own to set them (that attachment, its metadata and its detach cost about a
// third of a fixture's system time).
QString sjabloonMetProcesMappen()
{
    static QTemporaryDir sjabloonMap;
    static const QString pad = [] {
        const QString doel = sjabloonMap.filePath(QStringLiteral("QXData.fdb"));
        TestDatabase kopie;
        if (!zetBerichtenmappen(kopie.connection(), procesMap().path()))
            throw std::runtime_error("cannot set the message folders in the template");
        kopie.connection().close();
        if (!QFile::copy(kopie.path(), doel))
            throw std::runtime_error("cannot copy the template with the message folders");
        return doel;
    }();
    return pad;
}

std::unique_ptr<TestDatabase> nieuweDatabase(bool metProcesMappen)
{
    return metProcesMappen ? std::make_unique<TestDatabase>(sjabloonMetProcesMappen()) : std::make_unique<TestDatabase>();
}

TestDatabase &metInstellingen(TestDatabase &database, const QString &map, bool mappenGezet, const QString &wachtwoord)
{
    platform::RegistryState::setFilePath(QDir(map).filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(QDir(map).filePath(QStringLiteral("database.ini")));
    if (!wachtwoord.isEmpty())
        core::SetDatabaseWachtwoord(wachtwoord);
    else if (DataOpServer())
        core::SetDatabaseWachtwoord(ServerWachtwoord());
    // In the database's own folder, which goes with it: a later fixture on
    // the same database makes its message folders there, never in the
    // settings folder of a fixture gone before it.
    if (!mappenGezet)
        zetBerichtenmappen(database.connection(), database.folder());
    return database;
}

} // namespace

TestDM::Map::Map(bool procesMapMag)
    : m_procesMap(procesMapMag && !procesMapInGebruik && procesMap().isValid())
{
    if (m_procesMap) {
        // Empty, as a fresh folder is: nothing of the fixture before it remains.
        QDir map(procesMap().path());
        for (const QString &naam : map.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QFileInfo info(map.filePath(naam));
            const bool weg = info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath());
            if (!weg)
                throw std::runtime_error("cannot empty the fixture folder: " + info.filePath().toStdString());
        }
        procesMapInGebruik = true;
    } else {
        m_eigen = std::make_unique<QTemporaryDir>();
    }
}

TestDM::Map::~Map()
{
    if (m_procesMap)
        procesMapInGebruik = false;
}

QString TestDM::Map::path() const
{
    return m_procesMap ? procesMap().path() : m_eigen->path();
}

TestDM::TestDM()
    : m_instellingen(true)
    , m_eigen(nieuweDatabase(m_instellingen.isProcesMap()))
    , db(metInstellingen(*m_eigen, m_instellingen.path(), m_instellingen.isProcesMap(), {}))
    , dialogs(ScriptedDialogs::install())
{
    // A test database that does not open stops the fixture with the reason.
    dm.DataModuleCreate(DatabaseNaamVoor(db.path()), geenUpgrade, dialogs);
}

TestDM::TestDM(TestDatabase &database, const QString &wachtwoord)
    : m_instellingen(false)
    , db(metInstellingen(database, m_instellingen.path(), false, wachtwoord))
    , dialogs(ScriptedDialogs::install())
{
    dm.DataModuleCreate(DatabaseNaamVoor(db.path()), geenUpgrade, dialogs);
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
