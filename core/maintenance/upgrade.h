#pragma once
// The schema upgrade without a window: which numbered scripts
// "qxScript<N>.qxs" in the program folder lead from the database's build to
// the program's, and the run itself.
//
// A shipped script is never changed (the program folder may well be
// read-only). isql-fb runs a wrapper made in a temporary file: it switches
// off isql's commit after every DDL statement, reads the script and commits
// once at the end. With -bail a failing statement ends isql-fb before that
// commit, so the database stays exactly as it was and the same build can be
// tried again. Because a script is one transaction, it cannot use a table or
// column that it creates itself; such a change takes the scripts of two builds.
// The database is named on isql-fb's command line; user and password reach it
// only through its environment. isql-fb ends with the program.
#include "platform/database/firebird.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {

// "qxScript<N>.qxs".
QString UpgradeScriptNaam(int build);

// The script files of the builds databaseBuild+1 up to programmaBuild that
// exist in the program folder, in ascending order (a build without a script
// has no entry).
QStringList UpgradeScripts(const QString &programmaMap, int databaseBuild, int programmaBuild);

// What isql-fb runs for `scriptPad`: the script as one transaction.
QByteArray ScriptAlsTransactie(const QString &scriptPad);

struct UpgradeScript {
    QString bestand; // a file name in the program folder, or a full path
    bool aangevinkt = true;
};

struct ScriptOmgeving {
    QString programmaMap;
    QString databasePad;
    platform::DatabaseLogin login;
};

// What a window shows of a run, and how it stops one. Every member may be left empty.
struct ScriptVoortgang {
    std::function<void(int index)> gestart;         // the entry that runs now
    std::function<void(const QString &)> stap;      // "Uitvoeren van <file>", "klaar"
    std::function<void(const QString &)> opdracht;  // the command line that runs
    std::function<void(const QString &)> uitvoer;   // isql-fb's output while it runs
    std::function<void()> naScript;                 // after isql-fb has ended
    std::function<bool()> afbreken;                 // true: kill isql-fb, nothing is applied
};

// isql-fb's reason for a failed run: from its last "Statement failed" line
// on, or its last lines when it wrote none.
QString IsqlReden(const QString &uitvoer);

// Runs the ticked scripts in order with isql-fb (program folder first, then
// the PATH), the program folder as working folder. Nothing when every ticked
// script ran and was committed; else why not, and the run stops there, since
// every later script builds on it: "Probleem. Kan isql-fb niet openen" (with
// the system's reason) when isql-fb does not start, "<file>: <isql's reason>"
// when a script failed. Shows nothing itself; when isql-fb is nowhere, the
// action stops with a warning that says so.
std::optional<QString> VoerScriptsUit(const QList<UpgradeScript> &scripts, const ScriptOmgeving &omgeving,
                                      const ScriptVoortgang &voortgang = {});

} // namespace core
