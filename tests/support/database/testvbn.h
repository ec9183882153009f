#pragma once
// Fresh code-list database files QX_VBN.fdb for tests: every TestVbnDatabase
// gets its own copy of the template built from schema/vbn_sample.sql
// (templatedatabase.h), in its own temporary folder.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TestVbnDatabase {
public:
    TestVbnDatabase();
    ~TestVbnDatabase();
    TestVbnDatabase(const TestVbnDatabase &) = delete;
    TestVbnDatabase &operator=(const TestVbnDatabase &) = delete;

    // The name the program opens the copy by: its path, or on the server
    // home (testthuis.h) the test server's name for it.
    QString path() const;
    QString folder() const { return m_dir.path(); }
    // An open connection of the test's own on the file, to change its rows
    // before the module under test reads them; removed with the fixture.
    QSqlDatabase connection();
    // Runs one statement on that connection; throws when it fails.
    void exec(const QString &sql);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connectionName;
};

} // namespace testsupport
