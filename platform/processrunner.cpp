/*
 * Runs an external program to its end and hands back its merged output and how it ended. A request
 * with an output or cancel callback is polled by waitAlive, which keeps the program's events
 * running; any other request blocks in one wait. Both ways then share the kill of an unfinished
 * child and the last read of its output. A separate lookup finds a tool's path, trying the given
 * folders before the search path.
 */
#include "platform/processrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>

namespace platform {

namespace {

// Waits for the child in short steps and lets the program's events through
// in between, passing on the output as it comes; false when cancelled or
// out of time.
bool waitAlive(QProcess &process, const ProcessRequest &request, QByteArray &collected)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool finished = process.waitForFinished(50);
        const QByteArray part = process.readAll();
        collected += part;
        if (request.output && !part.isEmpty())
            request.output(part);
        // waitForFinished also returns false for a process that has already ended, as can happen
        // while events are processed, so the state is checked too.
        if (finished || process.state() == QProcess::NotRunning)
            return true;
        QCoreApplication::processEvents();
        if (request.cancelled && request.cancelled())
            return false;
        if (request.timeoutMs >= 0 && clock.elapsed() > request.timeoutMs)
            return false;
    }
}

} // namespace

ProcessResult runProcess(const ProcessRequest &request)
{
    ProcessResult result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(request.extraEnvironment);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    if (request.endsWithParent)
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(request.program, request.arguments);
    if (!process.waitForStarted()) {
        result.output = process.errorString().toUtf8();
        return result;
    }
    result.started = true;
    const bool finished = request.output || request.cancelled ? waitAlive(process, request, result.output)
                                                              : process.waitForFinished(request.timeoutMs);
    // A cancel lands here as well and also reports timedOut. The wait after the kill has no limit,
    // so the child is gone before its last output is read.
    if (!finished) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(-1);
    }
    const QByteArray rest = process.readAll();
    if (request.output && !rest.isEmpty())
        request.output(rest);
    result.output += rest;
    // A killed child ends as CrashExit too, so a time-out is ruled out first; exitCode is set only
    // after a normal end.
    result.crashed = !result.timedOut && process.exitStatus() == QProcess::CrashExit;
    if (!result.timedOut && !result.crashed)
        result.exitCode = process.exitCode();
    return result;
}

QString findTool(const QString &name, const QStringList &firstFolders)
{
    for (const QString &folder : firstFolders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace platform
