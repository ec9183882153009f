/*
 * Sets up the Firebird client environment, opens and creates databases, and runs the engine's
 * command-line tools. prepareFirebirdRoot() comes before the first attach: it sets FIREBIRD and
 * FIREBIRD_LOCK, and waitForEngine() reads the latter when no folder is given. Connections to
 * local files and tool runs pass through waitForEngine() first, so a stuck engine becomes a
 * message instead of an endless wait. Functions that return an optional text use nullopt for
 * success and the text for the reason of failure.
 */
#include "platform/database/firebird.h"

#include "platform/database/firebirdstatus.h"

#include "platform/system/logging.h"
#include "platform/system/stopsignalen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/system/bestandschrijven.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>
#include <QElapsedTimer>

#include <ibase.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <type_traits>

namespace platform {

namespace {

const char *const kSystemConf = "/etc/firebird/3.0/firebird.conf";
const char *const kSystemPlugins = "/etc/firebird/3.0/plugins.conf";
const char *const kSystemLibDir = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Another copy of the program may read the root while this one starts: a
// link that is already right stays, and a new one replaces the old in one
// step (made under a temporary name, then renamed over it).
bool linkInto(const QString &target, const QString &linkPath)
{
    // symLinkTarget() gives an absolute path, so the target is made absolute as well. A missing
    // link or an ordinary file gives an empty string and goes on to be replaced.
    if (QFileInfo(linkPath).symLinkTarget() == QFileInfo(target).absoluteFilePath())
        return true;
    // The process number keeps two starting copies off each other's temporary link; the remove
    // clears one left by an earlier process with the same number, since link() does not overwrite.
    const QString temporary = linkPath + QStringLiteral(".%1").arg(::getpid());
    QFile::remove(temporary);
    // The system's rename replaces an existing destination in one step, whereas QFile::rename
    // refuses one.
    return QFile::link(target, temporary)
           && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(linkPath).constData()) == 0;
}

// The same for the configuration: written only when its text differs, into a
// temporary file that is then renamed over the old one, so that a copy that
// reads it never sees it half-written (and then comes up in the wrong mode).
bool writeWhenChanged(const QString &path, const QByteArray &content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    // SchrijfGeheel returns the error text, so empty means written.
    return SchrijfGeheel(path, content).isEmpty();
}

// The process that holds an exclusive lock on the file with inode `inode`,
// read from the kernel's lock table; 0 when there is none (or it is us).
qint64 exclusiveHolder(const ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 16484 fe:00:10953726 0 EOF"; waiters have "->" after the number.
    const QByteArray inodeText = ':' + QByteArray::number(quint64(inode));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // In the example line, parts 3, 4 and 5 are WRITE, 16484 and fe:00:10953726. The colon in
        // front of the inode text keeps 953726 from matching the end of 10953726. Waiters and
        // shared (READ) locks do not count as holders.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 6 || parts.at(1) == "->" || parts.at(3) != "WRITE" || !parts.at(5).endsWith(inodeText))
            continue;
        const qint64 pid = parts.at(4).toLongLong();
        if (pid > 0 && pid != ::getpid())
            return pid;
    }
    return 0;
}

QString processName(const qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    // An unreadable entry, for instance of a process that has just ended, gives an empty name,
    // which engineLockHolderText() shows as "?".
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

} // namespace

QString engineLockHolderText(const qint64 pid, const QString &name)
{
    if (name.contains(QLatin1String("tulvermark"), Qt::CaseInsensitive))
        return QStringLiteral("Een ander exemplaar van Tulvermark (proces %1) reageert niet. "
                              "Sluit het af (of laat het beëindigen) en probeer het opnieuw.")
            .arg(pid);
    return QStringLiteral("Het programma %1 (proces %2) houdt de database-engine bezet en reageert niet. "
                          "Sluit het af (of laat het beëindigen) en probeer het opnieuw.")
        .arg(name.isEmpty() ? QStringLiteral("?") : name)
        .arg(pid);
}

std::optional<QString> waitForEngine(const int timeoutMs, const QString &lockFolder)
{
    // Every engine on the machine takes this lock exclusively while it
    // attaches or detaches; an engine that never gives it back would make
    // the next attach wait for ever, without a word.
    const QString folder = lockFolder.isEmpty() ? qEnvironmentVariable("FIREBIRD_LOCK") : lockFolder;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("fb_init")));
    // Opened without O_CREAT, so the check never makes the lock file itself, and close-on-exec
    // keeps the descriptor out of the tools this program starts.
    const int fd = folder.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt; // no engine has started yet, or the engine finds its own way
    QElapsedTimer clock;
    clock.start();
    bool free = false;
    // A shared lock fails against an engine's exclusive one but lets several waiting copies test
    // side by side. The first try comes before the clock is looked at: a timeout of 0 tries once
    // without sleeping, and 120 tries at about 0, 50, 100 and 150 ms. A stop request also ends the
    // wait.
    while (!(free = ::flock(fd, LOCK_SH | LOCK_NB) == 0) && clock.elapsed() < timeoutMs && !stopGevraagd())
        QThread::msleep(50);
    // The lock was only a test; kept any longer, it would itself hold up the engine's exclusive
    // lock.
    if (free)
        ::flock(fd, LOCK_UN);
    struct stat info {};
    // The inode comes from the open descriptor, so it belongs to the very file that was tried, and
    // it has to be read before the close.
    const qint64 holder = !free && ::fstat(fd, &info) == 0 ? exclusiveHolder(info.st_ino) : 0;
    ::close(fd);
    if (free)
        return std::nullopt;
    // When the lock table names no other process, the holder is 0 and the message shows "?" with
    // process 0.
    return engineLockHolderText(holder, processName(holder));
}

std::optional<QString> openConnection(QSqlDatabase &db)
{
    // The host name decides this, so setDatabase() must have split the name before the connection
    // is opened here.
    if (db.hostName().isEmpty()) // a server has its own engine
        if (auto wait = waitForEngine())
            return wait;
    if (db.open())
        return std::nullopt;
    return db.lastError().databaseText();
}

QString defaultFirebirdRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/tulvermark/firebird");
}

QString machineLockFolder()
{
    // The engine's own variable, when the session names a folder: a test run
    // or an administrator may give a set of processes a folder of their own.
    const QString named = qEnvironmentVariable("FIREBIRD_LOCK");
    return named.isEmpty() ? QStringLiteral("/tmp/tulvermark-firebird") : named;
}

std::optional<QString> prepareLockFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 01777);
    // The result of mkdir is not looked at, since an existing folder is the normal case; what
    // lstat finds decides. lstat does not follow a symbolic link, so a link is turned down as not
    // being a folder. When lstat fails, the zeroed mode fails the folder test too.
    struct stat info {};
    const bool folderOfOurs = ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // mkdir's mode passes through the umask, and a folder of ours may have lost its mode.
    if (folderOfOurs && (info.st_mode & 07777) != 01777 && ::chmod(path.constData(), 01777) == 0)
        info.st_mode = (info.st_mode & ~07777) | 01777;
    // With umask 022 a new folder starts as 01755; the chmod above makes it 01777, and the mode
    // noted in `info` lets it pass here. Extra bits are accepted on root's folder, so 03777 passes
    // as well. The sticky bit keeps users from deleting each other's files in a folder all may
    // write to.
    const bool fit = S_ISDIR(info.st_mode) && (info.st_mode & 01777) == 01777
                     && (info.st_uid == 0 || info.st_uid == ::geteuid());
    if (fit)
        return std::nullopt;
    return QStringLiteral("De gedeelde Firebird-vergrendelmap %1 is niet bruikbaar: het moet een map zijn "
                          "van root of van deze gebruiker, schrijfbaar voor iedereen en met de sticky-bit.")
        .arg(folder);
}

// Builds a root of our own from a changed copy of the system's firebird.conf and links to the rest
// of the installation. The steps can be repeated at each start, because files and links that are
// already right are left alone.
std::optional<QString> prepareFirebirdRoot(const QString &rootFolder, const QString &lockFolder)
{
    QDir root(rootFolder);
    if (!root.mkpath(QStringLiteral(".")))
        return QStringLiteral("Kan de map %1 niet aanmaken").arg(rootFolder);
    if (const auto error = prepareLockFolder(lockFolder))
        return error;

    QFile systemConf(QString::fromLatin1(kSystemConf));
    if (!systemConf.open(QIODevice::ReadOnly))
        return QStringLiteral("Firebird is niet geïnstalleerd (%1 ontbreekt)").arg(systemConf.fileName());
    QByteArray conf = systemConf.readAll();
    // The leading line break keeps the added text off the system file's last line when that has no
    // line end.
    conf += "\n# A server that does not answer is told within seconds, not after minutes.\nConnectionTimeout = 5\n"
            "# One engine per process that shares the file with the others.\nServerMode = SuperClassic\n";
    const QString ownConf = root.filePath(QStringLiteral("firebird.conf"));
    if (!writeWhenChanged(ownConf, conf))
        return QStringLiteral("Kan %1 niet schrijven").arg(ownConf);

    const QString libDir = QString::fromLatin1(kSystemLibDir);
    // The chain stops at the first link that fails; links made before it stay and are found right
    // at the next start.
    const bool linked = linkInto(QString::fromLatin1(kSystemPlugins), root.filePath(QStringLiteral("plugins.conf")))
                        && linkInto(libDir + QStringLiteral("/intl"), root.filePath(QStringLiteral("intl")))
                        && linkInto(libDir + QStringLiteral("/plugins"), root.filePath(QStringLiteral("plugins")))
                        && linkInto(libDir + QStringLiteral("/firebird.msg"), root.filePath(QStringLiteral("firebird.msg")));
    if (!linked)
        return QStringLiteral("Kan de Firebird-map %1 niet inrichten").arg(rootFolder);

    // Set only after every step has succeeded, so a failed preparation leaves the environment as
    // it was. The engine's client library reads these variables when it starts up, hence before
    // the first attach.
    qputenv("FIREBIRD", QFile::encodeName(root.absolutePath()));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder));
    return std::nullopt;
}

std::optional<QString> createDatabase(const QString &path, const DatabaseLogin &login)
{
    // Only a local file can be looked up from here; for a server path the server itself has to
    // refuse an existing database.
    if (!isServerPath(path) && QFileInfo::exists(path))
        return QStringLiteral("Het bestand %1 bestaat al").arg(path);
    // Doubles quotes for the SQL literal: O'Brien becomes O''Brien. The parameter is a copy, so
    // the caller's text stays unchanged.
    auto quoted = [](QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); };
    // The three values go into a single arg() call, which fills the places in one pass; a "%2"
    // inside a path or password is then left as it is.
    const QByteArray statement =
        QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8")
            .arg(quoted(isServerPath(path) ? path : QFileInfo(path).absoluteFilePath()),
                 quoted(login.user), quoted(login.password))
            .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // The statement makes its own attachment, so both handles start at 0. Length 0 means the text
    // ends at its null byte, and 3 is the SQL dialect. On success `db` is attached and must be
    // detached below.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, statement.constData(), 3, nullptr))
        return statusText(status);
    isc_detach_database(status, &db);
    return std::nullopt;
}

static_assert(std::is_same_v<isc_db_handle, unsigned int>, "OpdrachtAfbreker keeps the handle as unsigned int");

OpdrachtAfbreker::OpdrachtAfbreker(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QIBASE") || !db.isOpen())
        return;
    const QVariant handle = db.driver()->handle();
    // The handle is taken over only when the driver's variant holds exactly this type; otherwise
    // m_handle keeps its initial value. Because it is read here, the connection must be open
    // already when this object is made.
    if (handle.metaType() == QMetaType::fromType<isc_db_handle>())
        m_handle = *static_cast<const isc_db_handle *>(handle.constData());
}

void OpdrachtAfbreker::afbreken()
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = m_handle;
    // Having nothing to cancel is no failure: the command may have ended just before the call.
    // status[1] holds the engine's main error code, so that case is told apart from the ones worth
    // logging.
    if (fb_cancel_operation(status, &handle, fb_cancel_raise) != 0 && status[1] != isc_nothing_to_cancel)
        Log::warning(LogChannel::Sql, QStringLiteral("Opdracht niet afgebroken: ") + statusText(status));
}

bool isServerPath(const QString &databaseName)
{
    // "C:\x" never reaches us on this platform; a colon after something that is
    // not an absolute path names a host.
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // "srv:/data/a.fdb" has its colon at 3 and names a server. "/data/a:b.fdb" starts with a slash
    // and is local, as is a name without a colon (-1) or with one at the very start (0).
    return colon > 0 && !databaseName.startsWith(QLatin1Char('/'));
}

QString databaseFilePath(const QString &databaseName)
{
    return isServerPath(databaseName) ? databaseName.mid(databaseName.indexOf(QLatin1Char(':')) + 1) : databaseName;
}

// Splits "srv/3051:/data/a.fdb" into host srv, port 3051 and database /data/a.fdb. Host and port
// are set for a local path too, which clears what an earlier server name left in `db`.
void setDatabase(QSqlDatabase &db, const QString &databaseName)
{
    QString host;
    // -1 is Qt's value for no port given, which leaves the choice to the driver.
    int port = -1;
    if (isServerPath(databaseName)) {
        host = databaseName.left(databaseName.indexOf(QLatin1Char(':')));
        const qsizetype slash = host.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            port = host.mid(slash + 1).toInt();
            host = host.left(slash);
        }
    }
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(databaseFilePath(databaseName));
}

QString eigenVerbindingsnaam(const QString &soort)
{
    static std::atomic<int> teller = 0;
    // The atomic increment gives each caller its own number, also from several threads: "lezer"
    // may give lezer_1 and the next kind asked for gets 2, as all kinds share the counter.
    return soort + QLatin1Char('_') + QString::number(++teller);
}

QSqlDatabase addConnection(const QString &connectionName, const QString &databaseName,
                           const DatabaseLogin &login)
{
    // A connection of the same name is replaced. Its queries and QSqlDatabase copies must be gone
    // by then, because Qt leaves those unusable after removal.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    setDatabase(db, databaseName);
    db.setUserName(login.user);
    db.setPassword(login.password);
    // Makes the engine exchange text as UTF-8, the character set createDatabase() gives new
    // databases.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return db;
}

QString isqlTool(const QString &programFolder)
{
    return findTool(QStringLiteral("isql-fb"), {programFolder});
}

QString gbakTool(const QString &programFolder)
{
    return findTool(QStringLiteral("gbak"), {programFolder});
}

// The tools read the login from these variables, which keeps the password off the command line,
// where process listings would show it.
QProcessEnvironment loginEnvironment(const DatabaseLogin &login)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ISC_USER"), login.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    return env;
}

ProcessResult runEngineTool(const ProcessRequest &request)
{
    ProcessResult result;
    // The tool is not started while the engine is held; the reason takes the place of its output,
    // so a caller finds both kinds of message in one field.
    if (const auto wait = waitForEngine()) {
        result.output = wait->toUtf8();
        return result;
    }
    return runProcess(request);
}

ProcessResult runIsqlScript(const QString &databaseName, const QString &scriptPath,
                            const DatabaseLogin &login, bool bail, const QString &programFolder)
{
    ProcessRequest request;
    request.program = isqlTool(programFolder);
    if (request.program.isEmpty()) {
        ProcessResult notFound;
        notFound.output = "isql-fb niet gevonden";
        return notFound;
    }
    request.arguments = {QStringLiteral("-q")};
    // Without -bail, isql goes on with the next statement after an error; with it, the script ends
    // at the first one.
    if (bail)
        request.arguments << QStringLiteral("-bail");
    request.arguments << QStringLiteral("-i") << scriptPath << databaseName;
    request.extraEnvironment = loginEnvironment(login);
    return runEngineTool(request);
}

QStringList maskedConnectionParameters(const QSqlDatabase &db)
{
    QString database = db.databaseName();
    // Puts together again what setDatabase() took apart: srv, 3051 and /data/a.fdb give
    // srv/3051:/data/a.fdb. A port of -1 or 0 is left out.
    if (!db.hostName().isEmpty())
        database = db.hostName() + (db.port() > 0 ? QStringLiteral("/%1").arg(db.port()) : QString()) + QLatin1Char(':') + database;
    return {QStringLiteral("database=") + database, QStringLiteral("user_name=") + db.userName(),
            QStringLiteral("password=") + maskSecret(db.password())};
}

std::optional<QString> createDatabaseFromScript(const QString &path, const QString &scriptPath,
                                                const DatabaseLogin &login)
{
    if (auto error = createDatabase(path, login))
        return error;
    // createDatabase() has detached by now, so isql makes an attachment of its own.
    const ProcessResult run = runIsqlScript(path, scriptPath, login);
    if (run.ok())
        return std::nullopt;
    // A half-built local file is removed, since createDatabase() would refuse the path at the next
    // try. On a server the file is out of reach from here and stays.
    if (!isServerPath(path))
        QFile::remove(path);
    return QString::fromUtf8(run.output).trimmed();
}

} // namespace platform
