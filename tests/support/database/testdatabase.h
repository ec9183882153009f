#pragma once
// Fresh main-database files for tests: every TestDatabase gets its own copy
// of the template built from the baseline schema (templatedatabase.h), in its
// own temporary folder.
#include "platform/database/firebird.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// Gives the test process its private Firebird root (once).
void ensureFirebirdRoot();

class TestDatabase {
public:
    TestDatabase();
    // A copy of an existing database file (one a killed child process left).
    explicit TestDatabase(const QString &kopieVan);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // An open QIBASE connection on the file (through the test server on the
    // server home, testthuis.h), removed again with the fixture.
    QSqlDatabase connection();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connectionName;
};

// The login of the tests' own connections: the embedded engine takes any
// password, the test server only its own.
platform::DatabaseLogin TestLogin();

// Path of a schema script in the source tree.
QString schemaScript(const QString &name);

// What an upgrade run told: nothing when every script ran, else why not; and isql's output.
struct UpgradeUitkomst {
    std::optional<QString> reden;
    QString uitvoer;
};

// Runs the schema scripts named (in schema/, in order) on the database as the upgrade runs them,
// with the database's connection closed first.
UpgradeUitkomst upgradeMet(TestDatabase &database, const QStringList &scripts);

// One statement on a test's own connection; a failure is a test failure with
// the database's reason.
bool voerUit(QSqlDatabase db, const QString &sql);
// The first column of every row, trimmed.
QStringList kolom(QSqlDatabase db, const QString &sql);

} // namespace testsupport
