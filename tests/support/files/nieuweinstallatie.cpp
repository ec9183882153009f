#include "tests/support/files/nieuweinstallatie.h"

#include "core/database/databaselogin.h"
#include "core/database/nieuwedatabase.h"
#include "platform/database/firebird.h"
#include "platform/system/registrystate.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testthuis.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

EigenCachemap::EigenCachemap()
    : m_firebird(qgetenv("FIREBIRD"))
    , m_lock(qgetenv("FIREBIRD_LOCK"))
    , m_cache(qgetenv("XDG_CACHE_HOME"))
    , m_gegevens(qgetenv("XDG_DATA_HOME"))
    , m_werkmap(QDir::currentPath())
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_map.path()));
    // This workstation's own folder (with the data on a server) is the test's too.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_map.filePath(QStringLiteral("gegevens"))));
}

EigenCachemap::~EigenCachemap()
{
    qputenv("FIREBIRD", m_firebird);
    qputenv("FIREBIRD_LOCK", m_lock);
    qputenv("XDG_CACHE_HOME", m_cache);
    qputenv("XDG_DATA_HOME", m_gegevens);
    QDir::setCurrent(m_werkmap);
}

namespace {

// What core::MaakNieuweDatabase makes at `pad` from schema/<script>. Its first
// step (the file from the script, about a second of isql) runs once per
// build and script; every installation gets a copy of that file and the
// routine's second step in its own data folder.
std::optional<QString> maakNieuweDatabase(const QString &pad, const QString &script)
{
    if (!QFile::copy(newInstallationTemplate(script), pad))
        return QStringLiteral("cannot copy the new database to ") + pad;
    return core::NieuweDatabaseMappenInstellen(pad, core::DatabaseLogin());
}

} // namespace

NieuweInstallatie::NieuweInstallatie()
    : dialogs(ScriptedDialogs::install())
{
    ensureFirebirdRoot();
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    EXPECT_TRUE(QDir().mkpath(data));
    const auto hoofdFout = maakNieuweDatabase(data + QStringLiteral("QXData.fdb"), QStringLiteral("baseline.sql"));
    EXPECT_FALSE(hoofdFout) << hoofdFout.value_or(QString()).toStdString();
    const auto vbnFout = maakNieuweDatabase(data + QStringLiteral("QX_VBN.fdb"), QStringLiteral("vbn_sample.sql"));
    EXPECT_FALSE(vbnFout) << vbnFout.value_or(QString()).toStdString();
    // On the server home the program finds its data through the server, as
    // a workstation of a grower with a database server does.
    if (DataOpServer()) {
        core::SetDatabaseWachtwoord(ServerWachtwoord());
        QFile ini(programma.filePath(QStringLiteral("Tulvermark_DB.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QFile::encodeName(DatabaseNaamVoor(data)) + '\n');
    }
}

void NieuweInstallatie::installeerProgrammabestanden() const
{
    for (const char *naam : {"Standaardinstellingen.ini", "QX_Grids.ini"}) {
        const QString bron = QStringLiteral(TULVERMARK_SOURCE_DIR "/app/") + QLatin1String(naam);
        EXPECT_TRUE(QFile::copy(bron, programma.filePath(QLatin1String(naam)))) << naam;
        QFile::setPermissions(programma.filePath(QLatin1String(naam)), QFile::ReadOwner | QFile::WriteOwner);
    }
}

bool NieuweInstallatie::dataOpServer(const QString &serverMap) const
{
    QFile ini(programma.filePath(QStringLiteral("Tulvermark_DB.ini")));
    return ini.open(QIODevice::WriteOnly) && ini.write(QFile::encodeName(serverMap) + '\n') > 0 && ini.flush();
}

} // namespace testsupport
