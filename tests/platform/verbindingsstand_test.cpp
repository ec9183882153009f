// The reach of a connection is its own: one connection whose database went
// out of reach, another on a database that stays, both real Firebird files.
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/verbindingsherstel.h"
#include "platform/database/verbindingsstand.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::ScriptedDialogs;

namespace {

class VerbindingsstandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureFirebirdRoot();
        ASSERT_TRUE(dir.isValid());
        for (const QString &naam : {kWeg, kBlijft}) {
            const QString pad = dir.filePath(naam + QStringLiteral(".fdb"));
            const std::optional<QString> fout = createDatabase(pad, {});
            ASSERT_FALSE(fout) << fout->toStdString();
            QSqlDatabase db = addConnection(naam, pad, {});
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        }
        dialogs = &ScriptedDialogs::install();
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        for (const QString &naam : {kWeg, kBlijft}) {
            QSqlDatabase::database(naam, false).close();
            QSqlDatabase::removeDatabase(naam);
        }
    }

    static QSqlDatabase verbinding(const QString &naam) { return QSqlDatabase::database(naam, false); }

    // What a timer does on every tick: one read on connection `naam`.
    static bool tik(const QString &naam)
    {
        return voerBewaaktUitOpTimer([&] { leesWaarde(verbinding(naam), QStringLiteral("select 1 from RDB$DATABASE")); });
    }

    const QString kWeg = QStringLiteral("stand_weg");
    const QString kBlijft = QStringLiteral("stand_blijft");
    QTemporaryDir dir;
    ScriptedDialogs *dialogs = nullptr;
};

// The other connection coming back in between does not end this one's
// outage: its ticks stay silent after the one message, and the other one
// works on without a word.
TEST_F(VerbindingsstandTest, AnOutageBelongsToTheLostConnectionAlone)
{
    const QString pad = dir.filePath(kWeg + QStringLiteral(".fdb"));
    const QString verplaatst = dir.filePath(kWeg + QStringLiteral(".weg"));
    ASSERT_TRUE(QFile::rename(pad, verplaatst));
    QSqlDatabase weg = verbinding(kWeg);
    EXPECT_FALSE(herstelVerbinding(weg));

    EXPECT_FALSE(tik(kWeg));
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs->texts().first().startsWith(QStringLiteral("De verbinding met de database is verbroken.")));

    QSqlDatabase blijft = verbinding(kBlijft);
    EXPECT_TRUE(herstelVerbinding(blijft));
    EXPECT_TRUE(tik(kBlijft));
    EXPECT_FALSE(tik(kWeg));
    EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u'\n').toStdString();
    ASSERT_NE(Verbindingsstand::gevonden(weg), nullptr);
    ASSERT_NE(Verbindingsstand::gevonden(blijft), nullptr);
    EXPECT_TRUE(Verbindingsstand::gevonden(weg)->verbroken());
    EXPECT_FALSE(Verbindingsstand::gevonden(blijft)->verbroken());
    EXPECT_EQ(Verbindingsstand::gevonden(blijft)->storing(), 0u);

    ASSERT_TRUE(QFile::rename(verplaatst, pad));
    EXPECT_TRUE(tik(kWeg));
    EXPECT_TRUE(tik(kBlijft));
    EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u'\n').toStdString();
    EXPECT_FALSE(Verbindingsstand::gevonden(weg)->verbroken());
}

} // namespace
