// Transaction state per connection, on top of QSqlDatabase.
#include "platform/database/transactions.h"

#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/verbindingbezet.h"
#include "platform/database/verbindingsherstel.h"
#include "platform/database/vergrendeling.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace platform {

namespace {

QSet<QString> &open()
{
    static QSet<QString> names;
    return names;
}

// The number of each connection's open transaction (see currentId).
QHash<QString, quint64> &ids()
{
    static QHash<QString, quint64> numbers;
    return numbers;
}

// The number of each connection's open read-only transaction (beginLezen).
QHash<QString, quint64> &lezers()
{
    static QHash<QString, quint64> numbers;
    return numbers;
}

quint64 volgendNummer()
{
    static quint64 counter = 0;
    return ++counter;
}

// True for a statement that only reads: a SELECT (or WITH ... SELECT).
// Anything else (a write, a procedure) may write.
bool leestAlleen(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype einde = sql.indexOf(QLatin1String("*/"), i + 2);
            i = einde < 0 ? n : einde + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    const QStringView woord = QStringView(sql).mid(i, j - i);
    return woord.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 || woord.compare(QLatin1String("with"), Qt::CaseInsensitive) == 0;
}

QHash<QString, std::vector<std::function<void()>>> &pendingActions()
{
    static QHash<QString, std::vector<std::function<void()>>> actions;
    return actions;
}

// The connection, when it is still there and open.
QSqlDatabase connection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return {};
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return {};
    wachtTotVerbindingVrij(db);
    return db;
}

// Sets the error the connection reports (QSqlDatabase::lastError()), which
// callers read after a failed commit. QSqlDriver keeps its setter protected.
void setConnectionError(const QSqlDatabase &db, const QSqlError &error)
{
    struct Toegang : QSqlDriver {
        using QSqlDriver::setLastError;
    };
    (db.driver()->*&Toegang::setLastError)(error);
}

// Qt's Firebird driver drops its transaction handle before it looks at the
// result of the commit. When the engine refuses the commit (a commit trigger
// raises an exception) the transaction stays open in the engine, with its
// writes and its locks, out of reach of a rollback, and the connection can no
// longer be closed. The commit therefore runs as a statement inside the
// transaction: when the engine refuses it, the driver still holds the
// transaction and rolls it back, and the connection reports the commit's
// reason. The driver runs no statement in a transaction it did not start
// itself, so the transaction cannot be kept outside it.
bool commitOrRollBack(QSqlDatabase &db)
{
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("commit"))) {
        const QSqlError reason = commit.lastError();
        commit.finish();
        if (!db.rollback()) {
            // The engine is out of reach (a lost connection): the driver
            // holds a transaction nothing can end. The engine has dropped
            // it with the attachment; a fresh attach lets the next action work.
            Log::error(LogChannel::Sql, QStringLiteral("Rollback na een geweigerde commit mislukt (%1): %2; de verbinding wordt opnieuw gemaakt")
                                            .arg(db.connectionName(), db.lastError().text()));
            herstelVerbinding(db);
        }
        setConnectionError(db, reason);
        return false;
    }
    // The statement ended the transaction; the driver's handle now names
    // nothing, and is dropped so the next transaction can begin.
    db.rollback();
    setConnectionError(db, QSqlError());
    return true;
}

} // namespace

bool Transactions::begin(const QString &connectionName)
{
    if (inTransaction(connectionName))
        return false;
    endLezen(connectionName);
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase verbroken = QSqlDatabase::database(connectionName, false);
        heropenVerbroken(verbroken);
    }
    QSqlDatabase db = connection(connectionName);
    if (!db.isValid() || !db.driver()->hasFeature(QSqlDriver::Transactions))
        return false;
    if (!db.transaction()) {
        // Nothing has begun yet: on a lost connection it begins on a new one.
        const QSqlError fout = db.lastError();
        if (!isVerbindingVerloren(fout))
            return false;
        if (!herstelVerbinding(db))
            throw VerbindingVerbroken(db, false, fout.databaseText());
        if (!db.transaction())
            return false;
    }
    open().insert(connectionName);
    ids().insert(connectionName, volgendNummer());
    return true;
}

quint64 Transactions::beginLezen(const QString &connectionName)
{
    if (inTransaction(connectionName) || leesId(connectionName) != 0)
        return 0;
    QSqlDatabase db = connection(connectionName);
    if (!db.isValid() || !db.driver()->hasFeature(QSqlDriver::Transactions))
        return 0;
    {
        const DriverLeestAlleen alleenLezen;
        // Without it every read starts and ends a transaction of its own:
        // reads that go on, as before, when it cannot begin.
        if (!db.transaction()) {
            Log::warning(LogChannel::Sql, QStringLiteral("Leestransactie niet begonnen (%1): %2").arg(connectionName, db.lastError().text()));
            return 0;
        }
    }
    const quint64 id = volgendNummer();
    lezers().insert(connectionName, id);
    return id;
}

void Transactions::endLezen(const QString &connectionName)
{
    if (lezers().remove(connectionName) == 0)
        return;
    QSqlDatabase db = connection(connectionName);
    // It wrote nothing: a refused commit loses nothing, and the rollback
    // lets the engine drop it.
    if (db.isValid() && !db.commit() && !db.rollback())
        Log::error(LogChannel::Sql, QStringLiteral("Leestransactie niet beëindigd (%1): %2").arg(connectionName, db.lastError().text()));
}

quint64 Transactions::leesId(const QString &connectionName)
{
    if (!lezers().contains(connectionName))
        return 0;
    // A connection closed or removed since has lost it.
    if (!connection(connectionName).isValid()) {
        lezers().remove(connectionName);
        return 0;
    }
    return lezers().value(connectionName);
}

void Transactions::voorOpdracht(const QString &connectionName, const QString &sql)
{
    if (lezers().contains(connectionName) && !leestAlleen(sql))
        endLezen(connectionName);
}

quint64 Transactions::currentId(const QString &connectionName)
{
    return inTransaction(connectionName) ? ids().value(connectionName) : 0;
}

bool Transactions::commit(const QString &connectionName)
{
    if (!inTransaction(connectionName))
        return false;
    open().remove(connectionName);
    const std::vector<std::function<void()>> actions = pendingActions().take(connectionName);
    QSqlDatabase db = connection(connectionName);
    if (db.isValid() && commitOrRollBack(db)) {
        for (const auto &action : actions)
            action();
        return true;
    }
    Log::error(LogChannel::Sql, QStringLiteral("Commit mislukt (%1): %2").arg(connectionName, db.lastError().text()));
    return false;
}

bool Transactions::rollback(const QString &connectionName)
{
    if (!inTransaction(connectionName))
        return false;
    open().remove(connectionName);
    pendingActions().remove(connectionName);
    QSqlDatabase db = connection(connectionName);
    if (db.rollback())
        return true;
    Log::error(LogChannel::Sql, QStringLiteral("Rollback mislukt (%1): %2").arg(connectionName, db.lastError().text()));
    return false;
}

bool Transactions::inTransaction(const QString &connectionName)
{
    if (!open().contains(connectionName))
        return false;
    // A connection closed or removed since begin() has lost its transaction.
    if (!connection(connectionName).isValid()) {
        open().remove(connectionName);
        pendingActions().remove(connectionName);
        return false;
    }
    return true;
}

int Transactions::rollbackOpen(const QStringList &connectionNames)
{
    int count = 0;
    for (const QString &name : connectionNames) {
        if (inTransaction(name)) {
            ++count;
            rollback(name);
        }
    }
    return count;
}

void Transactions::verbindingVerloren(const QString &connectionName)
{
    open().remove(connectionName);
    lezers().remove(connectionName);
    pendingActions().remove(connectionName);
}

void Transactions::afterCommit(const QString &connectionName, std::function<void()> action)
{
    if (inTransaction(connectionName))
        pendingActions()[connectionName].push_back(std::move(action));
    else
        action();
}

TransactionScope::TransactionScope(const QString &connectionName)
    : m_connectionName(connectionName)
    , m_own(!Transactions::inTransaction(connectionName) && Transactions::begin(connectionName))
{
}

TransactionScope::~TransactionScope()
{
    if (m_own)
        Transactions::rollback(m_connectionName);
}

bool TransactionScope::commit()
{
    if (!m_own)
        return true;
    m_own = false;
    return Transactions::commit(m_connectionName);
}

void Leestransactie::begin()
{
    if (m_id == 0 || Transactions::leesId(m_connectionName) != m_id)
        m_id = Transactions::beginLezen(m_connectionName);
}

void Leestransactie::end()
{
    if (m_id != 0 && Transactions::leesId(m_connectionName) == m_id)
        Transactions::endLezen(m_connectionName);
    m_id = 0;
}

void Vastleggen(TransactionScope &transactie, const QString &wat)
{
    if (transactie.commit())
        return;
    const QString naam = transactie.connectionName();
    const QSqlDatabase db = QSqlDatabase::contains(naam) ? QSqlDatabase::database(naam, false) : QSqlDatabase();
    if (isVerbindingVerloren(db.lastError()))
        throw VerbindingVerbroken(db, db.isOpen(), db.lastError().databaseText());
    const QString reden = db.lastError().databaseText().trimmed();
    throw SqlFout(reden.isEmpty() ? wat : wat + QStringLiteral(": ") + reden);
}

} // namespace platform
