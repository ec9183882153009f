// The main database on a Firebird server ("host/port:path") instead of the
// embedded file: the same module opens it with the database password setting,
// and a wrong password gets the message that stops the program.
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/forms/frmupgrade.h"
#include "tests/support/windows/upgradezonderpauzes.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/registrystate.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/dialogs.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

namespace {

// The upgrade window the program hands the data module.
core::UpgradeInVenster upgradevenster{platform::installedDialogs(), testsupport::kUpgradeZonderPauzes};

// A main database on `server` with the message folders set in `instellingen`,
// as an installed program has it (an empty one is warned about at start).
QString maakServerDatabase(const testsupport::FirebirdServer &server, const QTemporaryDir &instellingen,
                           const QString &wachtwoord)
{
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));

    const QString naam = server.databaseNaam(QStringLiteral("QXData.fdb"));
    const std::optional<QString> fout = platform::createDatabaseFromScript(
        naam, testsupport::schemaScript(QStringLiteral("baseline.sql")), {QStringLiteral("SYSDBA"), wachtwoord});
    if (fout)
        throw std::runtime_error(fout->toStdString());
    {
        QSqlDatabase inrichten = platform::addConnection(QStringLiteral("inrichten"), naam, {QStringLiteral("SYSDBA"), wachtwoord});
        if (!inrichten.open())
            throw std::runtime_error(inrichten.lastError().text().toStdString());
        platform::SqlOpdracht(inrichten, QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"))
            .voerUit({instellingen.filePath(QStringLiteral("uit")), instellingen.filePath(QStringLiteral("in"))});
        inrichten.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inrichten"));
    return naam;
}

// One value read through a connection of its own, as another workstation sees it.
QString gezienDoorAnder(const QString &naam, const QString &sql)
{
    QString waarde;
    {
        QSqlDatabase ander = platform::addConnection(QStringLiteral("ander"), naam, {QStringLiteral("SYSDBA"), QStringLiteral("bloesem42")});
        if (!ander.open())
            throw std::runtime_error(ander.lastError().text().toStdString());
        waarde = platform::leesWaarde(ander, sql).toString().trimmed();
        ander.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ander"));
    return waarde;
}

// Handles events (timers) until `klaar`, at most 60 s; whether it came.
bool wachtTot(const std::function<bool()> &klaar)
{
    const QDeadlineTimer uiterlijk(60000);
    while (!klaar() && !uiterlijk.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return klaar();
}

} // namespace

TEST(TDMOnServer, OpensWithThePasswordSettingAndRefusesAWrongOne)
{
    testsupport::FirebirdServer server(QStringLiteral("bloesem42"));
    QTemporaryDir instellingen;
    const QString naam = maakServerDatabase(server, instellingen, QStringLiteral("bloesem42"));

    auto &dialogs = ScriptedDialogs::install();
    core::SetDatabaseWachtwoord(QStringLiteral("bloesem42"));
    {
        core::TDM dm{dialogs};
        imagebank::Beeldbank beeldbank{dm};
        ASSERT_TRUE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));
        EXPECT_EQ(dm.Get_StrValue(QStringLiteral("select VERSIENUMM from ALGINST")), QString::number(TULVERMARK_BUILD));
        EXPECT_TRUE(dm.cdsAlginst->active());
    }
    EXPECT_TRUE(dialogs.questions().empty());

    core::SetDatabaseWachtwoord(QStringLiteral("verkeerd"));
    core::TDM dm{dialogs};
    imagebank::Beeldbank beeldbank{dm};
    EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning)
                    .value(0)
                    .startsWith(QStringLiteral("Kan de database niet openen. database=") + naam
                                + QStringLiteral("\nDe database weigert de aanmelding. Controleer het databasewachtwoord in de instellingen.")));
}

// The server stops and comes back under a running workstation. A restart
// while nobody works goes unnoticed: the next save reconnects and is stored.
// A save while the server is away ends within seconds with one Dutch message
// (no engine text, no SQL) and is not stored; once the server is back the
// next save works, without a restart of the program. Another connection of
// its own, as every data module has, comes back the same way.
TEST(TDMOnServer, ASaveAfterTheServerCameBackIsStored)
{
    testsupport::FirebirdServer server(QStringLiteral("bloesem42"));
    QTemporaryDir instellingen;
    const QString naam = maakServerDatabase(server, instellingen, QStringLiteral("bloesem42"));
    auto &dialogs = ScriptedDialogs::install();
    core::SetDatabaseWachtwoord(QStringLiteral("bloesem42"));
    core::TDM dm{dialogs};
    imagebank::Beeldbank beeldbank{dm};
    ASSERT_TRUE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));
    QSqlDatabase codelijsten = platform::addConnection(QStringLiteral("codelijsten"), naam, {QStringLiteral("SYSDBA"), QStringLiteral("bloesem42")});
    ASSERT_TRUE(codelijsten.open());

    const auto bewaarTelefoon = [&](const QString &nummer) {
        return platform::voerBewaaktUit([&] {
            dm.cdsAlginst->edit();
            dm.cdsAlginst->fieldByName(QStringLiteral("TELEFOON1")).setAsString(nummer);
            dm.cdsAlginst->post();
        });
    };
    const QString telefoon = QStringLiteral("select TELEFOON1 from ALGINST");

    server.stoppen();
    server.starten();
    dialogs.clear();
    EXPECT_TRUE(bewaarTelefoon(QStringLiteral("0174-111111")));
    EXPECT_TRUE(dialogs.questions().empty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(gezienDoorAnder(naam, telefoon), QStringLiteral("0174-111111"));
    EXPECT_EQ(platform::leesWaarde(codelijsten, QStringLiteral("select count(*) from ALGINST")).toInt(), 1);

    server.stoppen();
    QElapsedTimer klok;
    klok.start();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.ExecSQL(QStringLiteral("update ALGINST set TELEFOON2 = ?"), {QStringLiteral("0174-222222")}); }));
    EXPECT_LT(klok.elapsed(), 30000);
    const QStringList gezegd = dialogs.texts();
    ASSERT_EQ(gezegd.size(), 1) << gezegd.join(u'\n').toStdString();
    EXPECT_TRUE(gezegd.first().startsWith(QStringLiteral("De verbinding met de database is verbroken. Wat u net deed is niet bewaard.")))
        << gezegd.first().toStdString();
    for (const char *vreemd : {"Error", "connection", "ALGINST", "update"})
        EXPECT_FALSE(gezegd.first().contains(QLatin1String(vreemd), Qt::CaseInsensitive)) << vreemd;

    // The settings row saved while the server is away: the save fails, and
    // the grower reads once that it was not stored, never only a count of
    // errors after which the save counts as done.
    dialogs.clear();
    EXPECT_FALSE(bewaarTelefoon(QStringLiteral("0174-555555")));
    const QStringList instellingenGezegd = dialogs.texts();
    ASSERT_EQ(instellingenGezegd.size(), 1) << instellingenGezegd.join(u'\n').toStdString();
    EXPECT_TRUE(instellingenGezegd.first().startsWith(QStringLiteral("De verbinding met de database is verbroken. Wat u net deed is niet bewaard.")))
        << instellingenGezegd.first().toStdString();

    server.starten();
    dialogs.clear();
    EXPECT_TRUE(bewaarTelefoon(QStringLiteral("0174-333333")));
    EXPECT_TRUE(platform::voerBewaaktUit([&] { dm.ExecSQL(QStringLiteral("update ALGINST set TELEFOON2 = ?"), {QStringLiteral("0174-444444")}); }));
    EXPECT_TRUE(dialogs.questions().empty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(gezienDoorAnder(naam, telefoon), QStringLiteral("0174-333333"));
    EXPECT_EQ(gezienDoorAnder(naam, QStringLiteral("select TELEFOON2 from ALGINST")), QStringLiteral("0174-444444"));
    EXPECT_EQ(platform::leesWaarde(codelijsten, QStringLiteral("select TELEFOON1 from ALGINST")).toString().trimmed(), QStringLiteral("0174-333333"));
    codelijsten.close();
    codelijsten = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("codelijsten"));
}

// A timer that reads the database on every tick (as the program's timers
// do) while the server is away for many ticks: the grower reads the lost
// connection once, not once a tick. What he does himself meanwhile is still
// told, as it was not stored, and the ticks after it stay silent. Once the
// server is back the ticks work again, and so does his next save, without a
// word; the next outage is told once again.
TEST(TDMOnServer, ATimerTellsALostConnectionOncePerOutage)
{
    testsupport::FirebirdServer server(QStringLiteral("bloesem42"));
    QTemporaryDir instellingen;
    const QString naam = maakServerDatabase(server, instellingen, QStringLiteral("bloesem42"));
    auto &dialogs = ScriptedDialogs::install();
    core::SetDatabaseWachtwoord(QStringLiteral("bloesem42"));
    core::TDM dm{dialogs};
    imagebank::Beeldbank beeldbank{dm};
    ASSERT_TRUE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(naam, upgradevenster, dialogs); }));

    int tikken = 0;
    int gelukt = 0;
    QTimer timer;
    timer.setInterval(10);
    platform::verbindBewaakt(&timer, [&] {
        ++tikken;
        dm.Get_StrValue(QStringLiteral("select TELEFOON1 from ALGINST"));
        ++gelukt;
    });
    const auto tikkenNog = [&](const int aantal) {
        const int tot = tikken + aantal;
        return wachtTot([&] { return tikken >= tot; });
    };
    const QString verbroken = QStringLiteral("De verbinding met de database is verbroken. Wat u net deed is niet bewaard.");
    const auto verbrokenGezegd = [&] {
        int keer = 0;
        for (const QString &tekst : dialogs.texts())
            keer += tekst.startsWith(verbroken) ? 1 : 0;
        return keer;
    };
    timer.start();
    ASSERT_TRUE(wachtTot([&] { return gelukt >= 2; }));

    for (int storing = 1; storing <= 2; ++storing) {
        SCOPED_TRACE(storing);
        dialogs.clear();
        server.stoppen();
        const int voor = gelukt;
        ASSERT_TRUE(tikkenNog(8));
        EXPECT_EQ(gelukt, voor);
        EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(verbrokenGezegd(), 1) << dialogs.texts().join(u'\n').toStdString();

        EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.ExecSQL(QStringLiteral("update ALGINST set TELEFOON2 = ?"), {QStringLiteral("0174-222222")}); }));
        EXPECT_EQ(verbrokenGezegd(), 2);
        ASSERT_TRUE(tikkenNog(5));
        EXPECT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join(u'\n').toStdString();

        server.starten();
        ASSERT_TRUE(wachtTot([&] { return gelukt > voor; }));
        const QString nummer = QStringLiteral("0174-33333%1").arg(storing);
        EXPECT_TRUE(platform::voerBewaaktUit([&] { dm.ExecSQL(QStringLiteral("update ALGINST set TELEFOON2 = ?"), {nummer}); }));
        EXPECT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(gezienDoorAnder(naam, QStringLiteral("select TELEFOON2 from ALGINST")), nummer);
    }
    timer.stop();
}
