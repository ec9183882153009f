// The engine started on a thread of its own before the first attach.
#include "platform/database/enginewarmup.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Opens `path` embedded as the program does, runs `select 1`; the engine's
// reason when it cannot.
QString openAndRead(const QString &path)
{
    const QString naam = QStringLiteral("warmup");
    QString fout;
    {
        QSqlDatabase db = addConnection(naam, path, testsupport::TestLogin());
        if (const auto reden = openConnection(db)) {
            fout = *reden;
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("select 1 from rdb$database")) || !q.next())
                fout = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return fout;
}

} // namespace

TEST(EngineWarmUp, TheAttachAfterItReadsTheDatabaseAndAMissingFileIsToldByThatAttach)
{
    testsupport::TestDatabase fixture;
    {
        EngineWarmUp warm(fixture.path(), testsupport::TestLogin());
        warm.finish();
        EXPECT_EQ(openAndRead(fixture.path()), QString());
    }

    QTemporaryDir dir;
    const QString ontbreekt = dir.filePath(QStringLiteral("QXData.fdb"));
    {
        EngineWarmUp warm(ontbreekt, testsupport::TestLogin());
    } // finishes on leaving
    EXPECT_FALSE(QFileInfo::exists(ontbreekt)) << "a warm-up never makes a database";
    EXPECT_NE(openAndRead(ontbreekt), QString());
}
