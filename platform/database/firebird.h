#pragma once
// Firebird access below the dataset layer: the private engine root that lets
// the program and the Firebird tools share one database file, creating new
// database files (the Qt driver can open but not create them), and opening a
// Qt SQL connection on a file (embedded engine) or on "host:path" (a server).
#include "platform/system/processrunner.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct DatabaseLogin {
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// The one lock folder of every embedded engine on this machine, whatever the
// user. Engines with different lock folders do not see each other and
// overwrite each other's pages in a shared file without an error.
QString machineLockFolder();

// Makes `folder` fit to be shared as a lock folder: created sticky and
// writable for everyone (the engine makes its lock files itself, readable and
// writable for the group "firebird"). Refused when it is a link, not a folder,
// not sticky and writable for everyone, or owned by another user than root or
// this one: such a folder would let someone else remove or replace the locks.
// Returns the reason when it is refused, nothing when it is fit.
[[nodiscard]] std::optional<QString> prepareLockFolder(const QString &folder);

// Gives this process (and the tools it starts, which inherit the environment)
// a private Firebird root in SuperClassic mode under `rootFolder`, so that
// isql-fb and gbak can open a file while the program holds it, and points the
// engine at the shared `lockFolder`. Call before the first connection.
// Returns the reason when the root or the lock folder cannot be made,
// nothing when the root is ready.
[[nodiscard]] std::optional<QString> prepareFirebirdRoot(const QString &rootFolder,
                                                         const QString &lockFolder = machineLockFolder());

// The per-user folder that prepareFirebirdRoot uses by default.
QString defaultFirebirdRoot();

// Waits (at most `timeoutMs`, less when a stop is asked for) until no engine
// on the machine holds the start-up lock in the shared lock folder. Nothing
// when it is free; otherwise a Dutch reason that names the process that
// holds it ("Een ander exemplaar van Tulvermark (proces N) reageert niet. …").
// Call before every attach and before starting a Firebird tool: the engine
// itself would wait without a limit and without a word.
// `lockFolder` empty: the folder this process's engine uses ($FIREBIRD_LOCK).
[[nodiscard]] std::optional<QString> waitForEngine(int timeoutMs = 30000, const QString &lockFolder = {});

// The reason waitForEngine gives for the holder `pid` named `name` (its
// command name; the text says "Tulvermark" when the name has it).
QString engineLockHolderText(qint64 pid, const QString &name);

// Opens the connection after waitForEngine (for a local file). Nothing when
// it is open; otherwise the reason: the engine's own text, or the wait's.
[[nodiscard]] std::optional<QString> openConnection(QSqlDatabase &db);

// Stops the statement that runs on a Firebird connection, from another
// thread than the one that runs it: the statement then fails with the
// engine's "operation was cancelled", and the connection and its transaction
// stay usable. Made on the thread that owns the connection.
class OpdrachtAfbreker {
public:
    explicit OpdrachtAfbreker(const QSqlDatabase &db);
    // True for an open Firebird connection; other connections cannot be stopped.
    bool kan() const { return m_handle != 0; }
    // Asks the engine to cancel the statement in progress. From any thread.
    // Between two calls (after the execute, before the first fetch) nothing
    // runs and the engine drops the request: ask again while the statement
    // has not ended.
    void afbreken();

private:
    unsigned int m_handle = 0; // the connection's isc_db_handle
};

// Creates an empty dialect-3 UTF8 database file through the client API.
// Returns the reason (the engine's text) when the file exists or cannot be
// written, nothing when it was made.
[[nodiscard]] std::optional<QString> createDatabase(const QString &path, const DatabaseLogin &login);

// True for "host:path" and "host/port:path" names, which go to a server.
bool isServerPath(const QString &databaseName);
// The file of a database name: the path part of a server name, the name
// itself otherwise.
QString databaseFilePath(const QString &databaseName);

// Points `db` at a database name: a file, or "host[/port]:path" split into
// host, port and the path on the server. The one way a name reaches a
// connection, so a server's name is never taken for a file name (which would
// put the host in twice).
void setDatabase(QSqlDatabase &db, const QString &databaseName);

// A connection name no other connection of this process has: every data
// module names its own, so two modules never share one.
QString eigenVerbindingsnaam(const QString &soort);

// Adds (or replaces) a QIBASE connection named `connectionName` on the database.
// The returned connection is not yet open.
QSqlDatabase addConnection(const QString &connectionName, const QString &databaseName,
                           const DatabaseLogin &login);

// The Firebird tools: isql-fb and gbak, found in `programFolder` or on the PATH.
QString isqlTool(const QString &programFolder = {});
QString gbakTool(const QString &programFolder = {});

// The environment through which the tools receive the login, so that the
// password never appears on a command line or in a script file.
QProcessEnvironment loginEnvironment(const DatabaseLogin &login);

// Runs a Firebird tool (isql-fb, gbak) after waitForEngine: a tool started
// while another engine holds the lock would wait without a limit. When the
// wait fails the result is "not started" with the wait's reason as output.
ProcessResult runEngineTool(const ProcessRequest &request);

// Runs an SQL script file with isql-fb on `databaseName`. With `bail` isql
// stops at the first failing statement; a failure shows as a non-zero exit.
ProcessResult runIsqlScript(const QString &databaseName, const QString &scriptPath,
                            const DatabaseLogin &login, bool bail = true,
                            const QString &programFolder = {});

// The connection's parameters as the log shows them: "database=<host/port:path>",
// "user_name=…", "password=*****".
QStringList maskedConnectionParameters(const QSqlDatabase &db);

// A new database file with the schema of `scriptPath` (run by isql-fb). On
// failure the half-made file is removed, so nothing half-created stays
// behind, and the reason is returned; nothing when the database was made.
[[nodiscard]] std::optional<QString> createDatabaseFromScript(const QString &path, const QString &scriptPath,
                                                              const DatabaseLogin &login);

} // namespace platform
