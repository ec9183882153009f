#pragma once
// The central data module on a fresh test database, with scripted dialogs and
// private per-user settings, in one line: `testsupport::TestDM fx;`.
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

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
    // The folder of the fixture's settings and message folders: the process's
    // own folder for the first fixture alive (its database copy already names
    // the message folders there), a temporary one for any other.
    class Map {
    public:
        explicit Map(bool procesMapMag);
        ~Map();
        Map(const Map &) = delete;
        Map &operator=(const Map &) = delete;
        bool isProcesMap() const { return m_procesMap; }
        QString path() const;

    private:
        bool m_procesMap = false;
        std::unique_ptr<QTemporaryDir> m_eigen;
    };

    Map m_instellingen;
    std::unique_ptr<TestDatabase> m_eigen;

public:
    TestDatabase &db;
    ScriptedDialogs &dialogs;
    core::TDM dm{dialogs};
    // The image bank's storage on it, made as the program makes it.
    imagebank::Beeldbank beeldbank{dm};

    // The first column of every row of `sql`, trimmed, "NULL" for a null; a
    // query that fails fails the test.
    QStringList kolom(const QString &sql);
};

} // namespace testsupport
