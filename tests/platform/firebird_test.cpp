#include "platform/firebird.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(Firebird, CreatesOpensAndRefusesToOverwrite)
{
    testsupport::ensureFirebirdRoot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    QString error;
    ASSERT_TRUE(createDatabase(path, {}, &error)) << error.toStdString();
    EXPECT_FALSE(createDatabase(path, {}, &error));

    QSqlDatabase db = addConnection(QStringLiteral("fbtest"), path, {});
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select rdb$character_set_name from rdb$database")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("UTF8"));
    q.finish();
    db.close();
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("fbtest"));
}

TEST(Firebird, IsqlWorksWhileTheProgramHoldsTheFile)
{
    testsupport::TestDatabase fixture;
    QSqlDatabase db = fixture.connection();
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("s.sql"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create table t (a integer);\ninsert into t values (7);\ncommit;\n");
    f.close();
    const ProcessResult run = runIsqlScript(fixture.path(), script, {});
    EXPECT_TRUE(run.ok()) << run.output.toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select a from t")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
}

TEST(Firebird, FailingScriptIsAFailureAndLeavesNoFile)
{
    testsupport::ensureFirebirdRoot();
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("bad.sql"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create table t (a integer);\nthis is not sql;\ncommit;\n");
    f.close();
    const QString path = dir.filePath(QStringLiteral("y.fdb"));
    QString error;
    EXPECT_FALSE(createDatabaseFromScript(path, script, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Firebird, ServerPaths)
{
    EXPECT_FALSE(isServerPath(QStringLiteral("/data/QXData.fdb")));
    EXPECT_TRUE(isServerPath(QStringLiteral("server:/data/QXData.fdb")));
    EXPECT_TRUE(isServerPath(QStringLiteral("localhost/3051:/data/QXData.fdb")));
    EXPECT_FALSE(isServerPath(QStringLiteral("")));
}
