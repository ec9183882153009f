#include "tests/support/database/templatedatabase.h"

#include "core/database/databaselogin.h"
#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"
#include "tests/support/database/testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace testsupport {

namespace {

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// A database for tests: forced writes off, the script run by isql.
void testTemplate(const QString &path, const QString &script)
{
    if (const auto error = platform::createDatabase(path, {}))
        throw std::runtime_error("cannot create " + path.toStdString() + ": " + error->toStdString());
    setForcedWrites(path, false);
    const platform::ProcessResult run = platform::runIsqlScript(path, script, {});
    if (!run.ok())
        throw std::runtime_error("cannot build the template from " + script.toStdString() + ": " + run.output.toStdString());
}

// The file a new installation starts from, made as the program makes it.
void installationTemplate(const QString &path, const QString &script)
{
    if (const auto error = platform::createDatabaseFromScript(path, script, core::DatabaseLogin()))
        throw std::runtime_error("cannot make a new database from " + script.toStdString() + ": " + error->toStdString());
}

// Templates of earlier versions of the script are of no further use.
void removeOlderTemplates(const QDir &folder, const QString &base, const QString &current)
{
    const QStringList names = folder.entryList({base + QStringLiteral("-*.fdb")}, QDir::Files);
    for (const QString &name : names) {
        if (folder.filePath(name) != current)
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

void setForcedWrites(const QString &path, bool on)
{
    const QString mode = on ? QStringLiteral("sync") : QStringLiteral("async");
    platform::ProcessRequest request;
    request.program = platform::findTool(QStringLiteral("gfix"));
    request.arguments = {QStringLiteral("-write"), mode, path};
    request.extraEnvironment = platform::loginEnvironment({});
    const platform::ProcessResult result = platform::runProcess(request);
    if (!result.ok())
        throw std::runtime_error("gfix -write " + mode.toStdString() + " failed: " + result.output.toStdString());
}

QString buildTemplate(const QString &base, const QByteArray &content, const std::function<void(const QString &path)> &make)
{
    const QDir folder(QStringLiteral(TULVERMARK_TEMPLATE_DIR));
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(16));
    const QString path = folder.filePath(QStringLiteral("%1-%2.fdb").arg(base, hash));
    if (QFileInfo::exists(path))
        return path;

    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot make " + folder.path().toStdString());
    QLockFile lock(folder.filePath(base + QStringLiteral(".lock")));
    // On a busy machine a build may take long: only a dead holder's lock is stale.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock the template folder " + folder.path().toStdString());
    if (!QFileInfo::exists(path)) {
        // Made in the tests' temporary folder (in memory), so that its forced
        // writes do not wait for the build folder's disk while the other
        // processes wait for it; copied under a temporary name and renamed
        // when complete, so that no process ever copies half a database.
        ensureFirebirdRoot();
        const QTemporaryDir werk;
        const QString gemaakt = werk.filePath(QStringLiteral("sjabloon.fdb"));
        make(gemaakt);
        const QString partial = path + QStringLiteral(".partial");
        QFile::remove(partial); // left behind by a run that was killed
        if (!QFile::copy(gemaakt, partial))
            throw std::runtime_error("cannot copy the template to " + partial.toStdString());
        std::filesystem::rename(partial.toStdString(), path.toStdString());
        removeOlderTemplates(folder, base, path);
    }
    return path;
}

QString templateDatabase(const QString &scriptName)
{
    const QString script = schemaScript(scriptName);
    return buildTemplate(QFileInfo(scriptName).completeBaseName(), fileContent(script),
                         [&script](const QString &path) { testTemplate(path, script); });
}

QString newInstallationTemplate(const QString &scriptName)
{
    const QString script = schemaScript(scriptName);
    return buildTemplate(QStringLiteral("nieuw-") + QFileInfo(scriptName).completeBaseName(), fileContent(script),
                         [&script](const QString &path) { installationTemplate(path, script); });
}

} // namespace testsupport
