// Aborting an action: a silent abort or an error thrown by an event handler
// ends only that action, rolls back its open transaction (on a real Firebird
// file) and leaves the program running; errors reach the user as a dialog.
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::ScriptedDialogs;

namespace {

const QString connectionName = QStringLiteral("abort_test");

// A window's action, reached the way the event loop reaches it: as an event.
class ActionTarget : public QObject {
public:
    std::function<void()> action;
    int handled = 0;

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        action();
        ++handled;
        return true;
    }
};

class AbortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureFirebirdRoot();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("abort.fdb"));
        const std::optional<QString> error = createDatabase(path, {});
        ASSERT_FALSE(error) << error->toStdString();
        db = addConnection(connectionName, path, {});
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("create table PARTIJ (NUMMER integer not null)")));
        registerConnection(connectionName);
        dialogs = &ScriptedDialogs::install();
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        unregisterConnection(connectionName);
        Transactions::rollback(connectionName);
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(connectionName);
    }

    void insertRow(int nummer)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("insert into PARTIJ (NUMMER) values (%1)").arg(nummer)));
    }
    int rows()
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select count(*) from PARTIJ")) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    // Dispatches one event to the target under the action guard.
    bool dispatch()
    {
        QEvent e(QEvent::User);
        return runGuarded([&] { return QCoreApplication::sendEvent(&target, &e); });
    }

    QTemporaryDir dir;
    QSqlDatabase db;
    ActionTarget target;
    ScriptedDialogs *dialogs = nullptr;
};

} // namespace

TEST_F(AbortTest, SilentAbortRollsBackTheOpenTransactionWithoutADialog)
{
    target.action = [&] {
        ASSERT_TRUE(Transactions::begin(connectionName));
        insertRow(1);
        abortSilently();
    };
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(target.handled, 0);
    EXPECT_FALSE(Transactions::inTransaction(connectionName));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(dialogs->questions().empty());

    // The program goes on: the next action runs and commits, and posted
    // events are still delivered.
    target.action = [&] {
        ASSERT_TRUE(Transactions::begin(connectionName));
        insertRow(2);
        ASSERT_TRUE(Transactions::commit(connectionName));
    };
    EXPECT_TRUE(dispatch());
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&target, QEvent::User);
    EXPECT_EQ(target.handled, 2);
    EXPECT_EQ(rows(), 2);
}

// The grower sees nothing of a silent abort; the log keeps its reason.
TEST_F(AbortTest, ASilentAbortIsLoggedWithItsReason)
{
    const struct {
        QString reden;
        QString regel;
    } gevallen[] = {
        {QStringLiteral("Inlezen gestopt"), QStringLiteral("Actie stil afgebroken: Inlezen gestopt")},
        {QString(), QStringLiteral("Actie stil afgebroken")},
    };
    for (const auto &geval : gevallen) {
        LogRecorder log;
        target.action = [&] { abortSilently(geval.reden); };
        EXPECT_FALSE(dispatch());
        EXPECT_TRUE(log.texts(LogChannel::General).contains(geval.regel))
            << log.texts(LogChannel::General).join(u'|').toStdString();
    }
    EXPECT_TRUE(dialogs->questions().empty());
}

TEST_F(AbortTest, AnErrorIsShownAndItsTransactionRolledBack)
{
    target.action = [&] {
        ASSERT_TRUE(Transactions::begin(connectionName));
        insertRow(1);
        throw std::runtime_error("Kan tabel PARTIJ niet bijwerken");
    };
    EXPECT_FALSE(dispatch());
    EXPECT_FALSE(Transactions::inTransaction(connectionName));
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(dialogs->questions().size(), 1u);
    EXPECT_EQ(dialogs->questions()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(dialogs->questions()[0].text, QStringLiteral("Kan tabel PARTIJ niet bijwerken"));
}

// An action that stops with a message: the guard rolls its transaction back,
// shows the message once in the box the thrower named, with the reason to
// unfold when it gave one, and logs both.
TEST_F(AbortTest, AStoppedActionShowsItsMessageInItsKindOfBoxAfterTheRollback)
{
    const struct {
        std::function<void(const QString &)> stop;
        ScriptedDialogs::Kind kind;
        QString detail;
    } gevallen[] = {
        {[](const QString &t) { stopMetMelding(t); }, ScriptedDialogs::Kind::Message, {}},
        {[](const QString &t) { stopMetWaarschuwing(t); }, ScriptedDialogs::Kind::Warning, {}},
        {[](const QString &t) { stopMetFout(t); }, ScriptedDialogs::Kind::Error, {}},
        {[](const QString &t) { stopMetWaarschuwing(t, QStringLiteral("lock conflict")); },
         ScriptedDialogs::Kind::Warning, QStringLiteral("lock conflict")},
    };
    for (const auto &geval : gevallen) {
        dialogs->clear();
        LogRecorder log;
        target.action = [&] {
            ASSERT_TRUE(Transactions::begin(connectionName));
            insertRow(1);
            geval.stop(QStringLiteral("Geen map ingesteld"));
        };
        EXPECT_FALSE(dispatch());
        EXPECT_FALSE(Transactions::inTransaction(connectionName));
        EXPECT_EQ(rows(), 0);
        ASSERT_EQ(dialogs->questions().size(), 1u);
        EXPECT_EQ(dialogs->questions()[0].kind, geval.kind);
        EXPECT_EQ(dialogs->questions()[0].text, QStringLiteral("Geen map ingesteld"));
        EXPECT_EQ(dialogs->questions()[0].detail, geval.detail);
        const QString gelogd = geval.detail.isEmpty() ? QStringLiteral("Actie gestopt: Geen map ingesteld")
                                                      : QStringLiteral("Actie gestopt: Geen map ingesteld : lock conflict");
        EXPECT_TRUE(log.texts(LogChannel::General).contains(gelogd))
            << log.texts(LogChannel::General).join(u'|').toStdString();
    }
}

TEST_F(AbortTest, AFullDiskIsSaidToBeAFullDisk)
{
    const char *reden = "I/O error during \"write\" operation for file \"/data/QXData.fdb\"\n"
                        "-Error while trying to write to file\n-No space left on device";
    target.action = [&] { throw std::runtime_error(reden); };
    EXPECT_FALSE(dispatch());
    ASSERT_EQ(dialogs->questions().size(), 1u);
    EXPECT_EQ(dialogs->questions()[0].text,
              QStringLiteral("De schijf is vol (schijf vol): maak ruimte vrij en probeer het opnieuw.\n\n") + QString::fromUtf8(reden));
    EXPECT_EQ(failureText(QStringLiteral("Kan tabel PARTIJ niet bijwerken")), QStringLiteral("Kan tabel PARTIJ niet bijwerken"));
}

// An action that shows a dialog runs a nested event loop; an event handled
// there that fails must not take the waiting action's transaction with it.
TEST_F(AbortTest, ANestedFailureLeavesTheOuterActionsTransaction)
{
    ActionTarget inner;
    for (const bool silent : {true, false}) {
        dialogs->clear();
        inner.action = [silent] {
            if (silent)
                abortSilently();
            throw std::runtime_error("Timer mislukt");
        };
        target.action = [&] {
            ASSERT_TRUE(Transactions::begin(connectionName));
            insertRow(1);
            QEvent e(QEvent::User);
            EXPECT_FALSE(runGuarded([&] { return QCoreApplication::sendEvent(&inner, &e); }));
            EXPECT_TRUE(Transactions::inTransaction(connectionName));
            insertRow(2);
            ASSERT_TRUE(Transactions::commit(connectionName));
        };
        EXPECT_TRUE(dispatch()) << silent;
        EXPECT_EQ(dialogs->questions().size(), silent ? 0u : 1u);
    }
    EXPECT_EQ(rows(), 4);

    // A nested action that opened its own transaction still has it rolled back.
    inner.action = [&] {
        ASSERT_TRUE(Transactions::begin(connectionName));
        insertRow(3);
        abortSilently();
    };
    target.action = [&] {
        QEvent e(QEvent::User);
        runGuarded([&] { return QCoreApplication::sendEvent(&inner, &e); });
        EXPECT_FALSE(Transactions::inTransaction(connectionName));
    };
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(rows(), 4);
}

TEST_F(AbortTest, TransactionsKnowTheirState)
{
    EXPECT_FALSE(Transactions::inTransaction(connectionName));
    EXPECT_FALSE(Transactions::commit(connectionName));
    EXPECT_FALSE(Transactions::begin(QStringLiteral("no such connection")));
    ASSERT_TRUE(Transactions::begin(connectionName));
    EXPECT_FALSE(Transactions::begin(connectionName)); // no nesting
    EXPECT_TRUE(Transactions::inTransaction(connectionName));
    insertRow(7);
    EXPECT_TRUE(Transactions::commit(connectionName));
    EXPECT_FALSE(Transactions::inTransaction(connectionName));
    EXPECT_EQ(rows(), 1);

    ASSERT_TRUE(Transactions::begin(connectionName));
    db.close(); // a closed connection has lost its transaction
    EXPECT_FALSE(Transactions::inTransaction(connectionName));
}

TEST_F(AbortTest, AFailingStatementReachesTheDialogWithTheDatabasesReason)
{
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("alter table PARTIJ add constraint PK_PARTIJ primary key (NUMMER)")));
    insertRow(1);
    target.action = [&] {
        TransactionScope transactie(connectionName);
        SqlOpdracht(db, QStringLiteral("insert into PARTIJ (NUMMER) values (?)")).voerUit({2});
        SqlOpdracht(db, QStringLiteral("insert into PARTIJ (NUMMER) values (?)")).voerUit({1});
        EXPECT_TRUE(transactie.commit());
    };
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(rows(), 1); // the first insert went back with its transaction
    ASSERT_EQ(dialogs->questions().size(), 1u);
    // The database's reason in the grower's words: the record already exists.
    const QString tekst = dialogs->questions().front().text;
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Er bestaat al een record met NUMMER 1. Er is niets bewaard"))) << tekst.toStdString();
    EXPECT_EQ(dialogs->questions().front().kind, ScriptedDialogs::Kind::Warning);
}

TEST_F(AbortTest, BoundValuesAreNeverReadAsSql)
{
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("create table NOTITIE (TEKST varchar(40))")));
    const QString tekst = QStringLiteral("x'); delete from PARTIJ; --");
    insertRow(7);
    SqlOpdracht invoegen(db, QStringLiteral("insert into NOTITIE (TEKST) values (?)"));
    invoegen.voerUit({tekst});
    invoegen.voerUit({tekstOfNull(QString())});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(SqlOpdracht(db, QStringLiteral("select TEKST from NOTITIE where TEKST is not null")).eersteWaarde().toString(), tekst);
    EXPECT_EQ(SqlOpdracht(db, QStringLiteral("select count(*) from NOTITIE where TEKST is null")).eersteWaarde().toInt(), 1);
}

// A row the database cannot deliver is a failure with the database's reason,
// never the end of the rows: here the third row divides by zero as it is
// fetched (the first, for the single value).
TEST_F(AbortTest, ARowThatCannotBeFetchedIsAFailureNotTheEnd)
{
    insertRow(1);
    insertRow(2);
    insertRow(3);
    const QString derdeMislukt = QStringLiteral("select 1 / (3 - NUMMER) from PARTIJ");
    const std::vector<std::pair<const char *, std::function<void()>>> lezers{
        {"rijen", [&] { SqlOpdracht(db, derdeMislukt).rijen(); }},
        {"open", [&] {
             SqlOpdracht opdracht(db, derdeMislukt);
             for (auto &rij = opdracht.open(); rij.next();) {
             }
         }},
        {"eersteWaarde", [&] { SqlOpdracht(db, QStringLiteral("select 1 / (1 - NUMMER) from PARTIJ")).eersteWaarde(); }},
    };
    for (const auto &[naam, lees] : lezers) {
        try {
            lees();
            ADD_FAILURE() << naam << ": the failure read as the end of the rows";
        } catch (const SqlFout &fout) {
            EXPECT_TRUE(fout.reden().contains(QStringLiteral("Integer divide by zero"))) << naam << ": " << fout.reden().toStdString();
        }
    }
    EXPECT_EQ(SqlOpdracht(db, QStringLiteral("select 1 / (4 - NUMMER) from PARTIJ")).rijen().size(), 3u);
}
