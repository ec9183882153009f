#pragma once
// A program folder as a new user has it: a data folder with a new database
// and the sample code lists, both made by the program's own new-database
// routine (its script step once per build, then copied), and private
// per-user settings; and a Firebird cache of the test's own for the
// start-up, which gives itself its engine root under the user's cache folder
// and works in the program folder.
#include "tests/support/scripteddialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The start-up's cache folder is a folder of the test; the process's own
// Firebird root and working folder come back afterwards.
class EigenCachemap {
public:
    EigenCachemap();
    ~EigenCachemap();
    EigenCachemap(const EigenCachemap &) = delete;
    EigenCachemap &operator=(const EigenCachemap &) = delete;

private:
    QTemporaryDir m_map;
    QByteArray m_firebird, m_lock, m_cache, m_gegevens;
    QString m_werkmap;
};

struct NieuweInstallatie {
    NieuweInstallatie();

    // The files the installation puts beside the program (the standard
    // settings and the grid layouts), as shipped.
    void installeerProgrammabestanden() const;
    // The data folder on a database server (`serverMap`, as the server names
    // this installation's data folder) in "Tulvermark_DB.ini", as a
    // workstation of that server is set up; false when it cannot be written.
    bool dataOpServer(const QString &serverMap) const;

    QTemporaryDir programma;
    QTemporaryDir instellingen;
    ScriptedDialogs &dialogs;
    const QString data = programma.filePath(QStringLiteral("Data/"));
};

} // namespace testsupport
