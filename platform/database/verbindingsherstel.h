#pragma once
// Coming back after the database went away. Qt keeps a connection "open"
// after its server stopped or restarted: only a statement finds out. The ways
// to the database (statements, datasets, transactions) then make the
// connection again and run what they were about to do once more, where
// nothing of it can have reached the database: a statement still to be
// prepared outside a transaction, a transaction still to begin. The work of
// an open transaction is never run again: it went with the connection, and
// the grower is told that it was not stored (VerbindingVerbroken).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace platform {

// True when the engine's error says that the connection itself is gone (or
// could not be made within the connect time-out).
bool isVerbindingVerloren(const QSqlError &fout);

// Closes the connection and opens it again; true when it is open again. The
// transaction the driver held went with the old attachment and is forgotten.
// While the database stays out of reach the connection stays closed, and the
// next statement on it tries again (heropenVerbroken).
bool herstelVerbinding(QSqlDatabase &db);

// Opens a connection that herstelVerbinding had to leave closed (true when
// it did); throws VerbindingVerbroken while its database is still out of
// reach. Any other connection is left as it is (one the program closed on
// purpose stays so).
bool heropenVerbroken(QSqlDatabase &db);

// Prepares `sql` on `query`, a query made on `db`. When the connection is
// found lost and no transaction was open on it, it is made again and the
// statement prepared once more (on a new query); when a transaction was open,
// or the database stays out of reach, this throws VerbindingVerbroken. False
// for any other failure (query.lastError()).
bool bereidVoor(QSqlQuery &query, QSqlDatabase &db, const QString &sql);

// Throws what a failed statement on `db` means: VerbindingVerbroken for a
// lost connection (made again first, so the next action works), GegevensBezet
// for a row another workstation holds (the statement ran `gewachtMs`),
// GelijktijdigGewijzigd for a row another transaction changed meanwhile,
// DatabaseWeigering for a refusal the grower can act on (weigering.h, told
// from the statement `sql` run with `waarden`), otherwise SqlFout with the
// database's own reason.
[[noreturn]] void gooiDatabasefout(QSqlDatabase &db, const QSqlError &fout, qint64 gewachtMs = 0, const QString &sql = {},
                                   const QVariantList &waarden = {});

} // namespace platform
