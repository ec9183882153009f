#include "platform/system/processrunner.h"

#include "platform/system/stopsignalen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Waits for the child in short steps, passing on the output as it comes;
// with `events` the program's windows stay alive in between. False when
// cancelled, out of time or when the program is asked to stop.
bool waitAlive(QProcess &process, const ProcessRequest &request, const bool events, QByteArray &collected)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool finished = process.waitForFinished(50);
        const QByteArray part = process.readAll();
        collected += part;
        if (request.output && !part.isEmpty())
            request.output(part);
        if (finished || process.state() == QProcess::NotRunning)
            return true;
        if (events)
            QCoreApplication::processEvents();
        if (stopGevraagd() || (request.cancelled && request.cancelled()))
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
    // A tool that asks a question (gbak wants "the next volume" at the end
    // of a cut-off backup) reads end-of-file and stops instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    if (request.endsWithParent || request.umask >= 0)
        process.setChildProcessModifier([endsWithParent = request.endsWithParent, mask = request.umask] {
            if (endsWithParent)
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (mask >= 0)
                ::umask(mode_t(mask));
        });
    process.start(request.program, request.arguments);
    if (!process.waitForStarted()) {
        result.output = process.errorString().toUtf8();
        return result;
    }
    result.started = true;
    const bool finished = waitAlive(process, request, request.output || request.cancelled, result.output);
    if (!finished) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(-1);
    }
    const QByteArray rest = process.readAll();
    if (request.output && !rest.isEmpty())
        request.output(rest);
    result.output += rest;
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
