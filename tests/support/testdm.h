#pragma once
// The central data module on a fresh test database, with scripted dialogs and
// private per-user settings, in one line: `testsupport::TestDM fx;`.
#include "core/dm.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TestDM {
public:
    TestDM();
    // On an existing fixture database; with a password, the database
    // password setting holds it.
    explicit TestDM(TestDatabase &database, const QString &wachtwoord = {});

private:
    std::unique_ptr<TestDatabase> m_eigen;
    QTemporaryDir m_instellingen;

public:
    TestDatabase &db;
    ScriptedDialogs &dialogs;
    core::TDM dm;

    // The first column of every row of `sql`, trimmed, "NULL" for a null; a
    // query that fails fails the test.
    QStringList kolom(const QString &sql);
};

} // namespace testsupport
