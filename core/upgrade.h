#pragma once
// The schema upgrade without a window: which numbered scripts
// "qxScript<N>.qxs" in the program folder lead from the database's build to
// the program's, the connect line put in front of a script while isql-fb runs
// it, and the run itself. The password never enters a script or a command
// line: isql-fb gets it from its environment. isql-fb runs with -bail, so a
// script stops at its first failing statement and the failure shows in the
// exit code; the run then stops, since every later script builds on it.
#include "platform/firebird.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// "qxScript<N>.qxs".
QString UpgradeScriptNaam(int build);

// The script files of the builds databaseBuild+1 up to programmaBuild that
// exist in the program folder, in ascending order (a build without a script
// has no entry).
QStringList UpgradeScripts(const QString &programmaMap, int databaseBuild, int programmaBuild);

// connect  "<database>" user "<user>";
QString ConnectRegel(const QString &databasePad, const QString &gebruiker);

// Puts the connect line in front of the script, unless its first line is
// that line already. False when the file cannot be read or written.
bool ConnectRegelToevoegen(const QString &scriptPad, const QString &connectRegel);
// Removes leading lines that are the connect line or blank; the rest of the
// file stays byte for byte. False when the file cannot be read or written.
bool ConnectRegelVerwijderen(const QString &scriptPad, const QString &connectRegel);

struct UpgradeScript {
    QString bestand; // a file name in the program folder, or a full path
    bool aangevinkt = true;
};

struct ScriptOmgeving {
    QString programmaMap;
    QString databasePad;
    platform::DatabaseLogin login;
};

// What a window shows of a run. Every callback may be left empty.
struct ScriptVoortgang {
    std::function<void(int index)> gestart;       // the entry that runs now
    std::function<void(const QString &)> stap;    // "Uitvoeren van <file>", "klaar"
    std::function<void(const QString &)> opdracht; // the command line that runs
    std::function<void()> naScript;               // after isql-fb has ended
};

// Runs the ticked scripts in order with isql-fb (program folder first, then
// the PATH), the program folder as working folder. True when every ticked
// script ran without error. When isql-fb is nowhere, the user is told and the
// action aborts silently.
bool VoerScriptsUit(const QList<UpgradeScript> &scripts, const ScriptOmgeving &omgeving,
                    const ScriptVoortgang &voortgang = {});

} // namespace core
