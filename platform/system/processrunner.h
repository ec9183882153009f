#pragma once
// Runs external programs (the Firebird tools, mostly) with an argument list,
// never through a shell, and reports how they ended. The child reads an
// empty standard input, and is killed when its time is up or the program is
// asked to stop (a signal), so that no wait lasts for ever. Secrets travel in the
// child's environment, never on its command line.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

struct ProcessResult {
    bool started = false;   // false: the program could not be started at all
    bool timedOut = false;  // killed after the time-out
    int exitCode = -1;      // valid when started, not timed out and not crashed
    bool crashed = false;
    QByteArray output;      // standard output and standard error, merged

    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
};

struct ProcessRequest {
    QString program;
    QStringList arguments;
    QProcessEnvironment extraEnvironment; // added to the inherited environment
    QString workingDirectory;
    int timeoutMs = 120000; // the child is killed after this (the result then counts as timed out)
    // The child is killed when this program ends, however it ends, so that
    // it never works on underneath a restarted program.
    bool endsWithParent = false;
    // When set, the child's umask: what it creates is then never readable by
    // more users than this allows (a backup, say).
    int umask = -1;
    // When set, the wait keeps the program's windows alive: `output` gets the
    // child's output as it comes, and the child is killed (the result then
    // counts as timed out) as soon as `cancelled` says so.
    std::function<void(const QByteArray &)> output;
    std::function<bool()> cancelled;
};

ProcessResult runProcess(const ProcessRequest &request);

// Finds a tool by name in the given folders first, then on the PATH.
// Returns an empty text when it is nowhere.
QString findTool(const QString &name, const QStringList &firstFolders = {});

} // namespace platform
