// New record numbers from the tables' sequences: two connections that each
// draw a key and insert before the other commits get distinct numbers, on the
// embedded engine and through a server; numbers stay above keys stored by
// hand; and the build-201 script brings an older database's sequences in line.
#include "core/database/sleutels.h"
#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/database/testdatabase.h"

#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Opens one connection under a fresh UUID name. Qt keeps connections in a registry by name, so two
// of these can be open on the same database at once. A failed open is reported but does not throw,
// and the test goes on with a closed connection.
struct Verbinding {
    explicit Verbinding(const QString &database, const platform::DatabaseLogin &login = {})
        : naam(QUuid::createUuid().toString())
    {
        db = platform::addConnection(naam, database, login);
        EXPECT_TRUE(db.open()) << database.toStdString();
    }
    ~Verbinding()
    {
        db.close();
        // The member is emptied first because Qt's removeDatabase complains that the connection is
        // still in use while a QSqlDatabase copy refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(naam);
    }
    QString naam;
    QSqlDatabase db;
};

// Returns false when the insert fails, for instance on a number already taken, so the caller
// decides how to report it.
bool voegKoperToe(QSqlDatabase db, qint64 nummer)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (?, 'Veilinghandel')"));
    q.addBindValue(nummer);
    return q.exec();
}

// Gives the first column of the first row. A failing query and an empty result both give an
// invalid QVariant, which toInt() turns into 0, so either shows up as a mismatch in the
// comparison.
QVariant waarde(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// Both connections draw and insert inside their open transactions, turn
// about, and only then commit: every row must get stored.
void tweeVerbindingenTegelijk(const QString &database, const platform::DatabaseLogin &login)
{
    Verbinding a(database, login);
    Verbinding b(database, login);
    // Both transactions start before the first draw, so neither connection sees the other's
    // uncommitted rows. A number taken from the highest visible key would come out twice here.
    ASSERT_TRUE(a.db.transaction());
    ASSERT_TRUE(b.db.transaction());
    QList<qint64> nummers;
    for (int i = 0; i < 3; ++i) {
        for (Verbinding *v : {&a, &b}) {
            // The table name is in lower case here and in upper case in the tests below; both must
            // work.
            const qint64 nummer = core::VolgendNummer(v->db, QStringLiteral("kopers"));
            nummers << nummer;
            EXPECT_TRUE(voegKoperToe(v->db, nummer)) << nummer;
        }
    }
    EXPECT_TRUE(a.db.commit());
    EXPECT_TRUE(b.db.commit());
    // The turns alternate, so a gets 1, 3, 5 and b gets 2, 4, 6. This needs a database in which no
    // KOPERS number was drawn or stored before.
    EXPECT_EQ(nummers, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // Counted after both commits, so connection a also sees the rows of b.
    EXPECT_EQ(waarde(a.db, QStringLiteral("select count(distinct NUMMER) from KOPERS")).toInt(), 6);
}

} // namespace

TEST(VolgendNummer, TwoEmbeddedConnectionsDrawDistinctNumbers)
{
    testsupport::TestDatabase database;
    tweeVerbindingenTegelijk(database.path(), {});
}

TEST(VolgendNummer, TwoConnectionsThroughAServerDrawDistinctNumbers)
{
    testsupport::FirebirdServer server(QStringLiteral("tulp7"));
    const platform::DatabaseLogin login{QStringLiteral("SYSDBA"), QStringLiteral("tulp7")};
    const QString naam = server.databaseNaam(QStringLiteral("QXData.fdb"));
    // Holds the error text when creation fails and is empty on success, hence the ASSERT_FALSE.
    const std::optional<QString> fout =
        platform::createDatabaseFromScript(naam, testsupport::schemaScript(QStringLiteral("baseline.sql")), login);
    ASSERT_FALSE(fout) << fout->toStdString();
    tweeVerbindingenTegelijk(naam, login);
}

TEST(VolgendNummer, StaysAboveKeysStoredByHandAndRefusesWhatIsNoTable)
{
    testsupport::TestDatabase database;
    QSqlDatabase db = database.connection();
    EXPECT_EQ(core::VolgendNummer(db, QStringLiteral("KOPERS")), 1);
    // Number 1 was drawn but not stored. After 41 is stored by hand the next draw must be 42, not
    // 2, and the one after it 43, although 42 was never inserted: drawing alone uses up a number.
    ASSERT_TRUE(voegKoperToe(db, 41));
    EXPECT_EQ(core::VolgendNummer(db, QStringLiteral("KOPERS")), 42);
    EXPECT_EQ(core::VolgendNummer(db, QStringLiteral("KOPERS")), 43);
    // Each table counts for itself: the draws for KOPERS leave FUSTEN at 1.
    EXPECT_EQ(core::VolgendNummer(db, QStringLiteral("FUSTEN")), 1);
    EXPECT_THROW(core::VolgendNummer(db, QStringLiteral("KOPERS; delete from NAW")), core::SleutelFout);
    EXPECT_THROW(core::VolgendNummer(db, QStringLiteral("GEEN_TABEL")), core::SleutelFout);
}

TEST(VolgendNummer, TheBuild201ScriptCreatesTheSequencesPastTheHighestKeys)
{
    testsupport::TestDatabase database;
    {
        // A database of build 200: no sequences, keys already in use.
        QSqlDatabase db = database.connection();
        QSqlQuery q(db);
        QStringList reeksen;
        // The underscore is a wildcard in LIKE, so it is escaped to match literally. The names are
        // trimmed because Firebird's system tables may pad them with blanks.
        ASSERT_TRUE(q.exec(QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                          "where trim(RDB$GENERATOR_NAME) like 'GEN\\_%\\_NUMMER' escape '\\'")));
        // The names are read to the end first, so no sequence is dropped while the query over
        // RDB$GENERATORS is still running.
        while (q.next())
            reeksen << q.value(0).toString();
        // A fixed count: a table that gains or loses its sequence in the baseline schema means
        // changing this number too.
        ASSERT_EQ(reeksen.size(), 34);
        for (const QString &reeks : reeksen)
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("drop sequence ") + reeks)) << reeks.toStdString();
        ASSERT_TRUE(voegKoperToe(db, 17));
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("update ALGINST set VERSIENUMM = '200'")));
        // Closed before isql, a separate process, opens the same database file.
        db.close();
    }
    platform::ProcessRequest isql;
    isql.program = platform::isqlTool(QString());
    // With -bail isql stops at the first failing statement instead of running on through the
    // script.
    isql.arguments = {QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                      testsupport::schemaScript(QStringLiteral("qxScript201.qxs")), database.path()};
    const platform::ProcessResult uitkomst = platform::runProcess(isql);
    ASSERT_TRUE(uitkomst.ok()) << uitkomst.output.toStdString();

    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(waarde(db, QStringLiteral("select VERSIENUMM from ALGINST")).toString().trimmed(), QStringLiteral("201"));
    // The highest stored key is 17, so the sequence must hand out 18. ALGINST gives 2 after its
    // one key 1, and BEELDEN starts at 1. Each query uses up the number it reads, so repeating one
    // would give the next value.
    EXPECT_EQ(waarde(db, QStringLiteral("select next value for GEN_KOPERS_NUMMER from rdb$database")).toLongLong(), 18);
    EXPECT_EQ(waarde(db, QStringLiteral("select next value for GEN_ALGINST_NUMMER from rdb$database")).toLongLong(), 2);
    EXPECT_EQ(waarde(db, QStringLiteral("select next value for GEN_BEELDEN_NUMMER from rdb$database")).toLongLong(), 1);
}
