// The database server restarts under the running program, twice: a grower on
// a new installation whose data a Firebird server serves (started by this
// test) saves the settings and a grower record through their windows. After
// each restart the next save through the window is stored without a word;
// a save while the server is away is told once in Dutch, the window keeps
// what he typed, and OK once the server is back stores it. The Orders page,
// which reads through a connection of its own, comes back the same way.
#include "app/opstart.h"
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testthuis.h"
#include "tests/support/windows/bediening.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QSqlDatabase>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

const QString kWachtwoord = QStringLiteral("herstart42");
const QStringList instellingenMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")};
const QString verbroken = QStringLiteral("De verbinding met de database is verbroken. Wat u net deed is niet bewaard.");

// One value as another workstation reads it, through a connection of its own.
QString gezienDoorAnder(const QString &database, const QString &sql)
{
    const QString naam = QStringLiteral("herstart-ander");
    QString waarde;
    {
        QSqlDatabase ander = platform::addConnection(naam, database, {QStringLiteral("SYSDBA"), kWachtwoord});
        if (ander.open())
            waarde = kolom(ander, sql).join(u'|');
        else
            ADD_FAILURE() << "geen verbinding met " << database.toStdString();
        ander.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return waarde;
}

} // namespace

TEST(Herstart, TheServerRestartsTwiceUnderTheRunningProgramAndEverySaveThroughTheWindowsIsStoredOrTold)
{
    if (DataOpServer())
        GTEST_SKIP() << "this road starts and restarts a server of its own";
    FirebirdServer server(kWachtwoord);
    NieuweInstallatie nieuw;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    nieuw.installeerProgrammabestanden();
    core::SetDatabaseWachtwoord(kWachtwoord);
    ASSERT_TRUE(nieuw.dataOpServer(server.naamVan(nieuw.data)));
    const QString database = server.naamVan(nieuw.data + QStringLiteral("QXData.fdb"));
    EigenCachemap cache;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    EXPECT_EQ(dialogs.texts(), QStringList{});

    // Two windows that save a record, each typed into by the grower.
    struct Venster {
        QStringList menu;
        QString titel;
        QString veld;     // the field whose input must survive the outage
        std::function<void(QDialog &, int keer, const QString &naam)> typen;
        QString opgeslagen; // what another workstation reads afterwards
    };
    const Venster vensters[] = {
        {instellingenMenu, QStringLiteral("Algemene gegevens"), QStringLiteral("Naam"),
         [](QDialog &v, int, const QString &naam) { typ(v, QStringLiteral("Naam"), naam); },
         QStringLiteral("select NAAM from ALGINST")},
        {{QStringLiteral("Gegevensbeheer"), QStringLiteral("NAW beheer")}, QStringLiteral("NAW beheer"), QStringLiteral("Kwekernummer"),
         [](QDialog &v, int keer, const QString &naam) {
             if (keer > 1)
                 klik(v, QStringLiteral("+"));
             typ(v, QStringLiteral("Kwekernummer"), QString::number(4710 + keer));
             kies(v, QStringLiteral("Voor Veiling"), QStringLiteral("FloraHolland"));
             typ(v, QStringLiteral("Naam"), naam);
         },
         QStringLiteral("select first 1 NAAM from NAW order by KWEKER desc")},
    };

    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        // A restart while nobody works goes unnoticed.
        server.stoppen();
        server.starten();
        dialogs.clear();
        // A name the letters and messages carry.
        const QString naam = QStringLiteral("Kwekerij Paweł € %1").arg(keer);
        for (const Venster &venster : vensters) {
            SCOPED_TRACE(venster.titel.toStdString());
            // The server goes away while the grower types: OK is told once
            // and keeps the window with his input; with the server back OK
            // stores it.
            const auto gezien = bijVenster(venster.titel, [&](QDialog &v) {
                EXPECT_EQ(dialogs.texts(), QStringList{});
                venster.typen(v, keer, naam);
                const QWidget *veld = afleesbaar(v, venster.veld);
                const QString getypt = veld ? veld->property(veld->inherits("QComboBox") ? "currentText" : "text").toString() : QString();
                server.stoppen();
                klik(v, QStringLiteral("OK"));
                const QStringList gezegd = dialogs.texts();
                server.starten();
                ASSERT_EQ(gezegd.size(), 1) << gezegd.join(u'|').toStdString();
                EXPECT_TRUE(gezegd.first().startsWith(verbroken)) << gezegd.first().toStdString();
                ASSERT_TRUE(v.isVisible());
                EXPECT_EQ(veld->property(veld->inherits("QComboBox") ? "currentText" : "text").toString(), getypt);
                dialogs.clear();
                klik(v, QStringLiteral("OK"));
                EXPECT_FALSE(v.isVisible()) << dialogs.texts().join(u'|').toStdString();
            });
            menu(hoofd, venster.menu);
            ASSERT_TRUE(*gezien);
            EXPECT_EQ(dialogs.texts(), QStringList{});
            EXPECT_EQ(gezienDoorAnder(database, venster.opgeslagen), naam);
        }

        // The Orders page reads through the orders' own connection: away, its
        // refresh is told once; back, it reads again without a word.
        klik(hoofd, QStringLiteral("Orders"));
        for (const bool weg : {true, false}) {
            dialogs.clear();
            if (weg)
                server.stoppen();
            klik(hoofd, QStringLiteral("Verversen"));
            if (weg)
                server.starten();
            const QStringList gezegd = dialogs.texts();
            ASSERT_EQ(gezegd.size(), weg ? 1 : 0) << gezegd.join(u'|').toStdString();
            if (weg) {
                EXPECT_TRUE(gezegd.first().startsWith(verbroken)) << gezegd.first().toStdString();
            }
        }
    }
    EXPECT_EQ(gezienDoorAnder(database, QStringLiteral("select count(*) from NAW")), QStringLiteral("2"));

    // A grower record refused while the server was away and then left with
    // "Annuleren" goes with the window: stored nowhere, listed nowhere.
    dialogs.clear();
    const auto verlaten = bijVenster(QStringLiteral("NAW beheer"), [&](QDialog &v) {
        klik(v, QStringLiteral("+"));
        typ(v, QStringLiteral("Kwekernummer"), QStringLiteral("4799"));
        kies(v, QStringLiteral("Voor Veiling"), QStringLiteral("FloraHolland"));
        server.stoppen();
        klik(v, QStringLiteral("OK"));
        server.starten();
        EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'|').toStdString();
        dialogs.clear();
        klik(v, QStringLiteral("Annuleren"));
        EXPECT_FALSE(v.isVisible()) << dialogs.texts().join(u'|').toStdString();
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("NAW beheer")});
    ASSERT_TRUE(*verlaten);
    EXPECT_EQ(dialogs.texts(), QStringList{});
    const auto daarna = bijVenster(QStringLiteral("NAW beheer"), [&](QDialog &v) {
        auto *lijst = zichtbare<QTableView>(v);
        ASSERT_TRUE(lijst);
        EXPECT_EQ(lijst->model()->rowCount(), 2);
        klik(v, QStringLiteral("Annuleren"));
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("NAW beheer")});
    ASSERT_TRUE(*daarna);
    EXPECT_EQ(gezienDoorAnder(database, QStringLiteral("select count(*) from NAW")), QStringLiteral("2"));
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
