#pragma once
// Backup and restore of the main database with the Firebird tool gbak. A
// backup goes to "BAK_QXDATA_<n>_.gbk" in the data folder; a restore always
// makes a new database file next to it ("QXData_RESTORED_<date>_<d>.fdb"),
// so the database in use is never touched: replacing it is left to the user.
//
// The password reaches gbak through its environment, never on the command
// line. A run counts as done only when gbak ended without error and the
// target file exists; a failed restore leaves no half-made file behind.
// gbak reads no standard input (a cut-off backup then ends with gbak's own
// reason instead of a wait for "the next volume"), runs with a time limit,
// and can be stopped by the window. What it makes is readable by the owner
// and the database's group only: a backup holds all of the grower's data.
#include "platform/database/firebird.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// "BAK_QXDATA_<n>_.gbk" for the smallest n >= 1 not yet in `dataMap`.
QString VolgendeBackupNaam(const QString &dataMap);

// The backups "BAK_QXDATA_<n>_.gbk" of `dataMap` for n from 0 to 1000, full
// paths, the highest number first.
QStringList GevondenBackups(const QString &dataMap);

// `dataMap` + "QXData_RESTORED_yyyy_mm_dd_<d>.fdb" for the smallest d >= 1
// that does not exist yet.
QString VolgendeRestoreNaam(const QString &dataMap, const QDate &vandaag);

// Whether the backup `doel` (a name without folder is taken from `map`)
// would land on the same disk as the local database file `database`: a
// backup there is lost with the disk. False for a database on a server.
bool BackupOpZelfdeSchijf(const QString &database, const QString &doel, const QString &map);
// What the window says about it.
QString ZelfdeSchijfWaarschuwing();

// The names a backup or restore of data on a server gets on that server:
// the server's folder cannot be listed from here, so the time of day makes
// the name new ("BAK_QXDATA_yyyyMMdd_hhmmss_.gbk",
// "QXData_RESTORED_yyyy_MM_dd_hhmmss.fdb").
QString ServerBackupNaam(const QDateTime &nu);
QString ServerRestoreNaam(const QDateTime &nu);

struct GbakOpdracht {
    QString bron;          // a file here, or a database on a server ("host[/port]:/path")
    QString doel;          // relative names are taken from `map`; "host[/port]:/path" is a file on the server
    QString map;           // the folder on this machine the tool works in
    bool voortgang = false; // -v
    bool opServer = false;  // -se
    bool restore = false;
    bool vervangen = false; // a restore over the existing database (-rep) instead of a new one
    QString rechtenVan{};   // the local database whose group and permissions the new file gets
    std::function<void(const QString &)> uitvoer{}; // gbak's output as it comes
    std::function<bool()> afbreken{};               // true: stop gbak, nothing is made
};

// On a server gbak works through the server's service manager: "-se
// <host>[/<port>]:service_mgr", the database named by its path on the server
// (and the backup written by the server). A local file goes to the server
// on this machine ("localhost:service_mgr").
QString GbakService(const QString &database);

// The gbak arguments as the status bar shows them, the password as stars:
// " -b  -v  -se <service>  -user sysdba -password *****  <bron> <doel>".
QString GbakTekst(const GbakOpdracht &opdracht);

struct GbakUitkomst {
    bool gestart = false; // false: gbak could not be started ("Probleem. Kan GBAK niet openen")
    bool gelukt = false;  // gbak ended without error and the target exists (on a server: gbak said so)
    QString doel;         // the target as a full path, or its name on the server
    QString uitvoer;      // what gbak wrote
    QString reden;        // when not done: why, in gbak's words (or the time limit's)
};

GbakUitkomst VoerGbakUit(const GbakOpdracht &opdracht, const platform::DatabaseLogin &login,
                         const QString &programmaMap = {});

} // namespace core
