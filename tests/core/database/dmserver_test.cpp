// The main database on a Firebird server ("host/port:path") instead of the
// embedded file: the same module opens it with the database password setting,
// and a wrong password gets the message that stops the program.
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/forms/frmupgrade.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/registrystate.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/dialogs.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

namespace {

// The upgrade window the program hands the data module.
core::UpgradeInVenster upgradevenster{platform::installedDialogs()};

} // namespace

TEST(TDMOnServer, OpensWithThePasswordSettingAndRefusesAWrongOne)
{
    testsupport::FirebirdServer server(QStringLiteral("bloesem42"));
    QTemporaryDir instellingen;
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));

    const QString naam = server.databaseNaam(QStringLiteral("QXData.fdb"));
    const std::optional<QString> fout = platform::createDatabaseFromScript(
        naam, testsupport::schemaScript(QStringLiteral("baseline.sql")), {QStringLiteral("SYSDBA"), QStringLiteral("bloesem42")});
    ASSERT_FALSE(fout) << fout->toStdString();

    {
        // The message folders set, as in an installed program (an empty one is warned about at start).
        QSqlDatabase inrichten = platform::addConnection(QStringLiteral("inrichten"), naam,
                                                         {QStringLiteral("SYSDBA"), QStringLiteral("bloesem42")});
        ASSERT_TRUE(inrichten.open());
        platform::SqlOpdracht(inrichten, QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"))
            .voerUit({instellingen.filePath(QStringLiteral("uit")), instellingen.filePath(QStringLiteral("in"))});
        inrichten.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inrichten"));

    auto &dialogs = ScriptedDialogs::install();
    core::SetDatabaseWachtwoord(QStringLiteral("bloesem42"));
    {
        core::TDM dm{dialogs};
        ASSERT_TRUE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));
        EXPECT_EQ(dm.Get_StrValue(QStringLiteral("select VERSIENUMM from ALGINST")), QString::number(TULVERMARK_BUILD));
        EXPECT_TRUE(dm.cdsAlginst->active());
    }
    EXPECT_TRUE(dialogs.questions().empty());

    core::SetDatabaseWachtwoord(QStringLiteral("verkeerd"));
    core::TDM dm{dialogs};
    EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning)
                    .value(0)
                    .startsWith(QStringLiteral("Kan de database niet openen. database=") + naam
                                + QStringLiteral("\nDe database weigert de aanmelding. Controleer het databasewachtwoord in de instellingen.")));
}
