/*
 * Gives a test its own copy of a database file and one named connection to it, and runs statements
 * or upgrade scripts on it. A constructor prepares the Firebird root before it copies the file;
 * the connection is made at the first connection() call and found again by its unique name after
 * that. The Firebird root lives in a folder that all fixtures of the process share.
 */
#include "tests/support/database/testdatabase.h"

#include "core/maintenance/upgrade.h"
#include "platform/database/firebird.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testthuis.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace testsupport {

namespace {

QTemporaryDir &processFolder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void ensureFirebirdRoot()
{
    static std::once_flag once;
    // A call that throws does not count as done, so the next fixture tries again and gets the
    // reason too.
    std::call_once(once, [] {
        if (const auto error = platform::prepareFirebirdRoot(processFolder().filePath(QStringLiteral("firebird"))))
            throw std::runtime_error(error->toStdString());
    });
}

platform::DatabaseLogin TestLogin()
{
    platform::DatabaseLogin login;
    if (DataOpServer())
        login.password = ServerWachtwoord();
    return login;
}

UpgradeUitkomst upgradeMet(TestDatabase &database, const QStringList &scripts)
{
    // Closed but still registered: the next connection() call finds the name and opens it again,
    // so a test can go on reading after the upgrade.
    database.connection().close();
    QList<core::UpgradeScript> lijst;
    for (const QString &script : scripts)
        lijst.push_back({schemaScript(script)});
    QTemporaryDir programma;
    UpgradeUitkomst uitkomst;
    core::ScriptVoortgang voortgang;
    voortgang.uitvoer = [&uitkomst](const QString &deel) { uitkomst.uitvoer += deel; };
    uitkomst.reden = core::VoerScriptsUit(lijst, {programma.path(), database.path(), {}}, voortgang);
    return uitkomst;
}

QString schemaScript(const QString &name)
{
    return QStringLiteral(TULVERMARK_SOURCE_DIR "/schema/") + name;
}

TestDatabase::TestDatabase()
    : m_path(m_dir.filePath(QStringLiteral("QXData.fdb")))
    , m_connectionName(QUuid::createUuid().toString())
{
    ensureFirebirdRoot(); // so that the Firebird tools can open the copy while the test holds it
    if (!QFile::copy(templateDatabase(QStringLiteral("baseline.sql")), m_path))
        throw std::runtime_error("cannot copy the template database");
    // QFile::copy takes over the source's permissions, so a read-only source would otherwise give
    // a copy that cannot be written.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::TestDatabase(const QString &kopieVan)
    : m_path(m_dir.filePath(QStringLiteral("QXData.fdb")))
    , m_connectionName(QUuid::createUuid().toString())
{
    ensureFirebirdRoot();
    if (!QFile::copy(kopieVan, m_path))
        throw std::runtime_error("cannot copy " + kopieVan.toStdString());
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::~TestDatabase()
{
    // Runs before m_dir is destroyed, so the connection is closed by the time its folder is
    // removed. No QSqlDatabase object may be left in a variable here, as removeDatabase() expects
    // the connection to be out of use.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlDatabase TestDatabase::connection()
{
    if (QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase::database(m_connectionName);
    QSqlDatabase db = platform::addConnection(m_connectionName, DatabaseNaamVoor(m_path), TestLogin());
    if (!db.open())
        throw std::runtime_error("cannot open test database: " + db.lastError().text().toStdString());
    return db;
}

bool voerUit(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    const bool gelukt = q.exec(sql);
    if (!gelukt)
        ADD_FAILURE() << (sql + QStringLiteral(": ") + q.lastError().text()).toStdString();
    return gelukt;
}

QStringList kolom(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    QStringList uit;
    if (!q.exec(sql))
        ADD_FAILURE() << (sql + QStringLiteral(": ") + q.lastError().text()).toStdString();
    // After a failed query next() gives false at once, so the caller gets an empty list besides
    // the test failure.
    while (q.next())
        uit << q.value(0).toString().trimmed();
    return uit;
}

} // namespace testsupport
