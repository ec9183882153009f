// Backup and restore of a real database file with the real gbak, while the
// program's own connection to it stays open.
#include "core/maintenance/backup.h"
#include "core/database/databaselogin.h"
#include "core/settings/datafolders.h"
#include "core/forms/fdirbox.h"
#include "core/forms/frmbackup.h"
#include "platform/actions/dialogs.h"
#include "platform/system/registrystate.h"
#include "tests/support/files/anderbestandssysteem.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/database/testdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The default content of one byte is enough where only the name of the file matters. ASSERT leaves
// this helper only, not the calling test, which then goes on without the file.
void maakBestand(const QString &pad, const QByteArray &inhoud = "x")
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// Reads the buyers' names through a connection of its own, so the program's open connection plays
// no part in it. If opening or the query fails, the failure is recorded and the list comes back
// empty, which then fails the caller's comparison too.
QStringList kopersIn(const QString &pad)
{
    QStringList namen;
    {
        QSqlDatabase db = platform::addConnection(QStringLiteral("hersteld"), pad, DatabaseLogin());
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("select NAAM from KOPERS order by NUMMER")));
        while (q.next())
            namen << q.value(0).toString().trimmed();
    }
    // Only after the inner block: the query and the database object must be gone first, otherwise
    // Qt warns that the connection is still in use. Removing it frees the name for the next call.
    QSqlDatabase::removeDatabase(QStringLiteral("hersteld"));
    return namen;
}

// The data folder of the program points at the fixture's folder for one test.
struct DataMapHier {
    // The initialiser list copies the three globals before the body overwrites them.
    explicit DataMapHier(const QString &map)
        : oud(DataMap)
        , oudProgramma(ProgrammaMap)
        , oudLokaal(LokaleMap)
    {
        DataMap = DataLocatie(map);
        ProgrammaMap = metSlash(map);
        LokaleMap = metSlash(map);
    }
    // Runs on every way out of a test, also after a failed ASSERT, so the next test does not
    // inherit a folder that no longer exists.
    ~DataMapHier()
    {
        DataMap = oud;
        ProgrammaMap = oudProgramma;
        LokaleMap = oudLokaal;
    }
    DataLocatie oud;
    QString oudProgramma;
    QString oudLokaal;
};

} // namespace

TEST(Backup, OfferedNamesFillTheGaps)
{
    struct Geval {
        QList<int> aanwezig;
        QString backup;
        QStringList lijst; // restore list, highest first
    };
    // New numbers start at 1 and take the lowest one free: with only 2 present that is 1, and with
    // 0, 1, 5 and 1001 it is 2. The restore list does accept 0, but leaves 1001 out.
    const QList<Geval> gevallen{
        {{}, QStringLiteral("BAK_QXDATA_1_.gbk"), {}},
        {{1, 2}, QStringLiteral("BAK_QXDATA_3_.gbk"), {QStringLiteral("2"), QStringLiteral("1")}},
        {{2}, QStringLiteral("BAK_QXDATA_1_.gbk"), {QStringLiteral("2")}},
        {{0, 1, 5, 1001}, QStringLiteral("BAK_QXDATA_2_.gbk"), {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0")}},
    };
    for (const Geval &geval : gevallen) {
        QTemporaryDir map;
        for (int n : geval.aanwezig)
            maakBestand(map.filePath(QStringLiteral("BAK_QXDATA_%1_.gbk").arg(n)));
        // The offered backup name is bare, without its folder, while the restore list below holds
        // full paths.
        EXPECT_EQ(VolgendeBackupNaam(map.path()), geval.backup);
        QStringList verwacht;
        for (const QString &n : geval.lijst)
            verwacht << map.filePath(QStringLiteral("BAK_QXDATA_%1_.gbk").arg(n));
        EXPECT_EQ(GevondenBackups(map.path()), verwacht);
    }
}

TEST(Backup, RestoreNameTakesTheNextFreeNumberOfToday)
{
    QTemporaryDir map;
    const QDate dag(2026, 12, 15);
    EXPECT_EQ(VolgendeRestoreNaam(map.path(), dag), map.filePath(QStringLiteral("QXData_RESTORED_2026_12_15_1.fdb")));
    // Asking for a name reserves nothing: the number moves from 1 to 2 only because the file now
    // exists.
    maakBestand(map.filePath(QStringLiteral("QXData_RESTORED_2026_12_15_1.fdb")));
    EXPECT_EQ(VolgendeRestoreNaam(map.path(), dag), map.filePath(QStringLiteral("QXData_RESTORED_2026_12_15_2.fdb")));
}

// The check asks the file system, not the mount table: it holds in a root
// that is not itself a mount point (a chroot, a container).
TEST(Backup, ABackupBesideTheDatabaseOrInAFolderStillToBeMadeSharesItsDisk)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString database = map.filePath(QStringLiteral("QXData.fdb"));
    maakBestand(database);
    // A bare name is taken to lie in the folder given as the third argument.
    EXPECT_TRUE(BackupOpZelfdeSchijf(database, QStringLiteral("BAK_QXDATA_1_.gbk"), map.path()));
    // Neither "nieuw" nor "nog dieper" exists, so the answer has to come from the nearest folder
    // above them that does. The path is complete, so the third argument can stay empty.
    EXPECT_TRUE(BackupOpZelfdeSchijf(database, map.filePath(QStringLiteral("nieuw/nog dieper/BAK_QXDATA_1_.gbk")), {}));
    // False also covers the cases in which there is nothing to compare: no target name, a database
    // file that is missing, and a database named through a host.
    EXPECT_FALSE(BackupOpZelfdeSchijf(database, QString(), map.path()));
    EXPECT_FALSE(BackupOpZelfdeSchijf(map.filePath(QStringLiteral("weg.fdb")), QStringLiteral("BAK_QXDATA_1_.gbk"), map.path()));
    EXPECT_FALSE(BackupOpZelfdeSchijf(QStringLiteral("localhost:") + database, QStringLiteral("BAK_QXDATA_1_.gbk"), map.path()));
}

TEST(Backup, StatusTextShowsOptionsInOrderAndHidesThePassword)
{
    // The first two switches are what put -v and the -se part into the text; the empty string is
    // the folder, which the text does not show.
    GbakOpdracht opdracht{QStringLiteral("/d/QXData.fdb"), QStringLiteral("BAK_QXDATA_1_.gbk"), QString(), true, true, false};
    EXPECT_EQ(GbakTekst(opdracht),
              QStringLiteral(" -b  -v  -se localhost:service_mgr  -user sysdba -password *****  /d/QXData.fdb BAK_QXDATA_1_.gbk"));
    opdracht.restore = true;
    // For a restore the -se part drops out although its switch is still on. GbakTekst receives no
    // login, so the asterisks are fixed text and say nothing about the length of the password.
    // Spacing and capitals are compared exactly.
    EXPECT_EQ(GbakTekst(opdracht), QStringLiteral(" -r -v -user SYSDBA -password *****  /d/QXData.fdb BAK_QXDATA_1_.gbk"));
}

TEST(Backup, BackupThenRestoreGivesTheDataBackInANewFile)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (1, 'Bloemenhal Oost')"));
    const QString map = fx.db.folder();

    GbakOpdracht backup{fx.db.path(), VolgendeBackupNaam(map), map};
    const GbakUitkomst gemaakt = VoerGbakUit(backup, DatabaseLogin());
    // Everything after this works on the file that was made, so the test stops here with gbak's
    // output if there is none.
    ASSERT_TRUE(gemaakt.gelukt) << gemaakt.uitvoer.toStdString();
    // The request held a bare name and a folder; the outcome gives the full path, which can serve
    // directly as the source of the restore.
    EXPECT_EQ(gemaakt.doel, QDir(map).filePath(QStringLiteral("BAK_QXDATA_1_.gbk")));

    // Data entered after the backup is not in the restored file.
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (2, 'Later')"));
    GbakOpdracht restore{gemaakt.doel, VolgendeRestoreNaam(map, QDate::currentDate()), map};
    restore.restore = true;
    const GbakUitkomst hersteld = VoerGbakUit(restore, DatabaseLogin());
    ASSERT_TRUE(hersteld.gelukt) << hersteld.uitvoer.toStdString();
    // Shows both halves: the first buyer came back, and the one added after the backup did not.
    // The query on the open database below still finds both, so the restore went into another
    // file.
    EXPECT_EQ(kopersIn(hersteld.doel), QStringList{QStringLiteral("Bloemenhal Oost")});
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from KOPERS order by NUMMER")),
              (QStringList{QStringLiteral("Bloemenhal Oost"), QStringLiteral("Later")}));
}

TEST(Backup, FailedRestoreLeavesNoFileAndTheOldDatabaseUntouched)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (1, 'Bloemenhal Oost')"));
    const QString map = fx.db.folder();
    const QString kapot = QDir(map).filePath(QStringLiteral("BAK_QXDATA_1_.gbk"));
    // 4096 times the same letter: a file that exists and can be read, but is no backup. The
    // failure therefore comes from gbak itself and not from a path that cannot be found.
    maakBestand(kapot, QByteArray(4096, 'k'));

    GbakOpdracht restore{kapot, VolgendeRestoreNaam(map, QDate::currentDate()), map};
    restore.restore = true;
    const GbakUitkomst uitkomst = VoerGbakUit(restore, DatabaseLogin());
    // Started and succeeded are separate results: gbak did run here, and then refused the file.
    EXPECT_TRUE(uitkomst.gestart);
    EXPECT_FALSE(uitkomst.gelukt);
    EXPECT_FALSE(QFile::exists(uitkomst.doel));

    // gbak refuses to restore over an existing file: the database in use stays.
    GbakOpdracht over{kapot, fx.db.path(), map};
    over.restore = true;
    EXPECT_FALSE(VoerGbakUit(over, DatabaseLogin()).gelukt);
    // A failed restore may leave no new file behind, as checked above, but a target that was there
    // before the run must never be cleaned away with it.
    EXPECT_TRUE(QFile::exists(fx.db.path()));
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from KOPERS")), QStringList{QStringLiteral("Bloemenhal Oost")});
}

TEST(Backup, ACutOffBackupEndsWithGbaksReasonInsteadOfWaitingForTheNextVolume)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (1, 'Bloemenhal Oost')"));
    const QString map = fx.db.folder();
    const GbakUitkomst gemaakt = VoerGbakUit({fx.db.path(), VolgendeBackupNaam(map), map}, DatabaseLogin());
    ASSERT_TRUE(gemaakt.gelukt) << gemaakt.uitvoer.toStdString();
    // A disk that ran full cut the file off.
    QFile(gemaakt.doel).resize(QFile(gemaakt.doel).size() / 2);

    GbakOpdracht restore{gemaakt.doel, VolgendeRestoreNaam(map, QDate::currentDate()), map};
    restore.restore = true;
    // At the early end of the file gbak asks for the next volume and would wait for an answer.
    // That this call returns at all is part of the test.
    const GbakUitkomst uitkomst = VoerGbakUit(restore, DatabaseLogin());
    EXPECT_TRUE(uitkomst.gestart);
    EXPECT_FALSE(uitkomst.gelukt);
    // The reason has to be gbak's own. A run that was broken off from outside would also fail, but
    // would leave the grower without knowing that the backup is incomplete; hence the check on the
    // word "afgebroken" as well.
    EXPECT_FALSE(uitkomst.reden.isEmpty()) << uitkomst.uitvoer.toStdString();
    EXPECT_FALSE(uitkomst.reden.contains(QStringLiteral("afgebroken"))) << uitkomst.reden.toStdString();
    EXPECT_FALSE(QFile::exists(uitkomst.doel));
    EXPECT_EQ(fx.kolom(QStringLiteral("select NAAM from KOPERS")), QStringList{QStringLiteral("Bloemenhal Oost")});
}

TEST(Backup, ABackupIsReadableByTheOwnerAndTheDatabasesGroupOnly)
{
    testsupport::TestDM fx;
    const QString map = fx.db.folder();
    const QByteArray database = QFile::encodeName(fx.db.path());
    // The database of a data folder shared by a group; the session's umask lets everyone read.
    ASSERT_EQ(::chmod(database.constData(), 0660), 0);
    // The word struct is needed because a function has the same name. The group found here is what
    // both new files are compared with.
    struct stat db {};
    ASSERT_EQ(::stat(database.constData(), &db), 0);
    // A umask of 0 takes no rights away, so the rights found below are those the program sets
    // itself. It holds for the whole process, not just for this test.
    const mode_t vorige = ::umask(0);
    const GbakUitkomst backup = VoerGbakUit({fx.db.path(), VolgendeBackupNaam(map), map}, DatabaseLogin());
    GbakOpdracht restore{backup.doel, VolgendeRestoreNaam(map, QDate::currentDate()), map};
    restore.restore = true;
    // Names the file whose rights the restored database must take over: the database in use, not
    // the backup, which has narrower rights.
    restore.rechtenVan = fx.db.path();
    const GbakUitkomst hersteld = VoerGbakUit(restore, DatabaseLogin());
    ::umask(vorige);
    // The asserts wait until the old umask is back. A failure before that would leave the test
    // early, and every later test in this process would create its files with umask 0.
    ASSERT_TRUE(backup.gelukt) << backup.uitvoer.toStdString();
    ASSERT_TRUE(hersteld.gelukt) << hersteld.uitvoer.toStdString();

    struct Geval {
        QString pad;
        mode_t rechten;
    };
    // From a database with 0660 the backup gets 0640, so the group may read but not change it, and
    // the restored database gets 0660 again. Others get nothing in either case.
    for (const Geval &g : {Geval{backup.doel, 0640}, Geval{hersteld.doel, 0660}}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(g.pad).constData(), &info), 0);
        // st_mode also holds the type of the file; the mask keeps the nine permission bits only.
        EXPECT_EQ(info.st_mode & 0777, g.rechten) << g.pad.toStdString();
        EXPECT_EQ(info.st_gid, db.st_gid) << g.pad.toStdString();
    }
}

TEST(Backup, OnAServerTheServiceManagerMakesTheBackup)
{
    testsupport::FirebirdServer server(QStringLiteral("bloesem42"));
    const platform::DatabaseLogin login{QStringLiteral("SYSDBA"), QStringLiteral("bloesem42")};
    const QString naam = server.databaseNaam(QStringLiteral("QXData.fdb"));
    // createDatabase gives back an error text, so an empty optional means that it succeeded.
    const std::optional<QString> fout = platform::createDatabase(naam, login);
    ASSERT_FALSE(fout) << fout->toStdString();
    // The service name keeps the host and port of the database name. Without the port, gbak would
    // address a server on the default port instead of this one.
    EXPECT_EQ(GbakService(naam), QStringLiteral("localhost/%1:service_mgr").arg(server.port()));

    QTemporaryDir map;
    // The last switch hands the work to the service manager. The server writes the file itself; it
    // can be checked in a local folder because it runs on this machine.
    const GbakUitkomst uitkomst = VoerGbakUit({naam, QStringLiteral("BAK_QXDATA_1_.gbk"), map.path(), false, true}, login);
    EXPECT_TRUE(uitkomst.gelukt) << uitkomst.uitvoer.toStdString();
    EXPECT_TRUE(QFile::exists(map.filePath(QStringLiteral("BAK_QXDATA_1_.gbk"))));

    // The wrong password: gbak's own words reach the grower.
    const GbakUitkomst geweigerd = VoerGbakUit({naam, QStringLiteral("BAK_QXDATA_2_.gbk"), map.path(), false, true},
                                              {QStringLiteral("SYSDBA"), QStringLiteral("fout")});
    // The login is passed with each call, so the wrong password concerns this run only.
    EXPECT_FALSE(geweigerd.gelukt);
    EXPECT_TRUE(geweigerd.reden.contains(QStringLiteral("password"), Qt::CaseInsensitive)) << geweigerd.uitvoer.toStdString();
}

TEST(BackupVenster, RestoreModeListsBackupsAndRefusesAnExistingTarget)
{
    testsupport::TestDM fx;
    // Must come before the window, which reads the folders when it is made. Declared after fx, it
    // is also destroyed before it, so the globals are restored while the folder is still there.
    DataMapHier hier(fx.db.folder());
    for (int n : {0, 5})
        maakBestand(QDir(fx.db.folder()).filePath(QStringLiteral("BAK_QXDATA_%1_.gbk").arg(n)));
    Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusRestore);
    EXPECT_EQ(venster.lbBackups->count(), 2);
    // The list has the highest number first, and its first entry is filled in as the source: 5 and
    // not 0.
    EXPECT_EQ(venster.edBron->text(), QDir(fx.db.folder()).filePath(QStringLiteral("BAK_QXDATA_5_.gbk")));
    EXPECT_EQ(venster.edDoel->text(), VolgendeRestoreNaam(LokaleMap, QDate::currentDate()));

    venster.edDoel->setText(fx.db.path());
    venster.RestoreClick();
    // Exactly one message: an existing target is refused by the window before gbak has anything to
    // report.
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("De gekozen database bestaat al. Restore niet mogelijk")});
}

TEST(BackupVenster, RestoreModeWithoutBackupsEndsWithTheCheckMessage)
{
    testsupport::TestDM fx;
    DataMapHier hier(fx.db.folder());
    Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusRestore);
    // A notice in the place of a path. The click below does not stop at it, so the restore is
    // tried and fails on a source that does not exist.
    EXPECT_EQ(venster.edBron->text(), QStringLiteral("[geen backup gevonden]"));
    EXPECT_TRUE(venster.edDoel->text().isEmpty());
    venster.RestoreClick();
    // gbak's own reason follows the check message.
    const QStringList meldingen = fx.dialogs.texts();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Controleer of het bestand is aangemaakt...\r\r\rMelding van gbak:\r")))
        << meldingen.first().toStdString();
}

TEST(BackupVenster, BackupModeOffersTheNextNameAndMakesTheFile)
{
    testsupport::TestDM fx;
    // A folder still to be made: the backup makes it.
    DataMapHier hier(fx.db.folder() + QStringLiteral("/map met spaties"));
    Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusBackup);
    EXPECT_EQ(venster.edDoel->text(), QStringLiteral("BAK_QXDATA_1_.gbk"));
    // Filled in by hand, because the data folder now points at a folder without a database, while
    // the fixture's database lies one level higher.
    venster.edBron->setText(fx.db.path());
    venster.cbVoortgang->setChecked(true);
    // Next to the database: said with the full path, and that it shares the disk.
    EXPECT_FALSE(venster.lbZelfdeSchijf->isHidden());
    venster.BackupClick();
    const QString pad = QDir(LokaleMap).filePath(QStringLiteral("BAK_QXDATA_1_.gbk"));
    // The warning about the shared disk is part of the success message, after the full path. The
    // field itself showed the bare name only.
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Backup is succesvol aangemaakt : \r") + pad + QStringLiteral("\r\r")
                                              + ZelfdeSchijfWaarschuwing()});
    EXPECT_TRUE(QFile::exists(pad));
}

// "..." chooses the folder (here on another disk); the folder is offered
// again next time.
TEST(BackupVenster, TheGrowerChoosesTheFolderOnAnotherDisk)
{
    testsupport::TestDM fx;
    // An empty answer means that this machine offers no second file system. The test is then
    // skipped, since the case cannot be set up.
    const QString anderBestandssysteem = testsupport::AnderBestandssysteem();
    if (anderBestandssysteem.isEmpty())
        GTEST_SKIP() << "geen andere schijf dan de map van de testdatabase";
    DataMapHier hier(fx.db.folder());
    QTemporaryDir anderSchijf(anderBestandssysteem + QStringLiteral("/backupmap-XXXXXX"));
    ASSERT_TRUE(anderSchijf.isValid());
    {
        Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusBackup);
        venster.edBron->setText(fx.db.path());
        // Has to be queued before the click: the click opens a modal dialog and returns only once
        // that is closed. The timer fires inside the dialog's own event loop, fills in the folder
        // and accepts, after which the click can finish.
        QTimer::singleShot(0, [&] {
            auto *keuze = qobject_cast<TfDirBox *>(QApplication::activeModalWidget());
            ASSERT_NE(keuze, nullptr);
            keuze->edMap->setText(anderSchijf.path());
            keuze->accept();
        });
        venster.btnMap->click();
        const QString pad = QDir(anderSchijf.path()).filePath(QStringLiteral("BAK_QXDATA_1_.gbk"));
        // Outside the default folder the field shows the full path, so that the grower sees where
        // the file will go.
        EXPECT_EQ(venster.edDoel->text(), pad);
        // isHidden looks at the label's own state. isVisible would be false here in any case,
        // because the window is never shown.
        EXPECT_TRUE(venster.lbZelfdeSchijf->isHidden());
        venster.BackupClick();
        EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Backup is succesvol aangemaakt : \r") + pad});
        EXPECT_TRUE(QFile::exists(pad));
    }
    Tfrm_Backup volgende(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusBackup);
    // The globals still point at the fixture's folder, so only the remembered choice can lead to
    // this one. The number is 2 because the first window left number 1 there.
    EXPECT_EQ(volgende.edDoel->text(), QDir(anderSchijf.path()).filePath(QStringLiteral("BAK_QXDATA_2_.gbk")));
}

// The data on a Firebird server: the window never takes the server's folder
// for one of this machine. Without "Uitvoeren op server" gbak fetches the
// database over the network into this workstation's folder; with it the
// server writes the backup beside the database. A restore takes a backup from
// here and the server makes the new database beside the one in use. Every
// message names the file where it is.
TEST(BackupVenster, DataOnAServerIsBackedUpHereOrOnTheServerAndRestoredBesideIt)
{
    const QString wachtwoord = QStringLiteral("bloesem42");
    testsupport::FirebirdServer server(wachtwoord);
    testsupport::TestDatabase database;
    QTemporaryDir instellingen;
    // The settings and the password file are moved to a temporary folder before the password is
    // set, so the test stays away from those of the user. The DatabaseLogin() calls below need
    // this password to get into the server.
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    SetDatabaseWachtwoord(wachtwoord);
    auto &dialogs = testsupport::ScriptedDialogs::install();
    const QString naam = server.naamVan(database.path());
    {
        QSqlDatabase db = platform::addConnection(QStringLiteral("koper"), naam, DatabaseLogin());
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (1, 'Bloemenhuis Server')")));
        db.close();
    }
    // The block above ends the use of the connection first, so no session of the test itself is
    // left on the database when the backups start.
    QSqlDatabase::removeDatabase(QStringLiteral("koper"));

    // This workstation's own folder, not made yet: a new workstation.
    QTemporaryDir werkplek;
    const QString eigenMap = werkplek.filePath(QStringLiteral("gegevens/Tulvermark/Tulvermark"));
    const DataLocatie vorige = DataMap;
    const QString vorigeLokaal = LokaleMap;
    DataMap = DataLocatie(server.naamVan(database.folder()));
    LokaleMap = metSlash(eigenMap);
    // Restores the two globals on every way out. DataMapHier does not fit here, because it points
    // both at one folder, while this test needs the data on the server and the local folder on the
    // workstation.
    struct Terug {
        DataLocatie map;
        QString lokaal;
        ~Terug()
        {
            DataMap = map;
            LokaleMap = lokaal;
        }
    } terug{vorige, vorigeLokaal};

    // Outlives the backup window: the restore window further on must find exactly this file.
    QString hier;
    {
        Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusBackup);
        EXPECT_EQ(venster.edBron->text(), naam);
        // On the server first: gbak starts in this workstation's folder all the same.
        venster.cbOpServer->setChecked(true);
        const QString opServer = venster.edDoel->text();
        // Only the beginning is compared, which fixes the server and the folder but leaves the
        // number open.
        EXPECT_TRUE(opServer.startsWith(DataMap.database(QStringLiteral("BAK_QXDATA_")))) << opServer.toStdString();
        EXPECT_FALSE(venster.btnMap->isEnabled()); // no folder of this machine
        venster.BackupClick();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Backup is succesvol aangemaakt : \r") + opServer});
        // The test server runs on this machine: its file can be looked at.
        EXPECT_TRUE(QFile::exists(platform::databaseFilePath(opServer))) << opServer.toStdString();
        // The dialogs keep collecting texts; without clearing, the next comparison would also see
        // the message of this backup.
        dialogs.clear();

        venster.cbOpServer->setChecked(false);
        // Back to the bare name, counted in the workstation's folder. Number 1 is free there,
        // whatever the server has just written beside the database.
        EXPECT_EQ(venster.edDoel->text(), QStringLiteral("BAK_QXDATA_1_.gbk"));
        EXPECT_TRUE(venster.btnMap->isEnabled());
        venster.BackupClick();
        hier = QDir(eigenMap).filePath(QStringLiteral("BAK_QXDATA_1_.gbk"));
        // No warning about the disk: a database named through a host does not count as being on
        // the same disk, even though this test server runs on this machine.
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Backup is succesvol aangemaakt : \r") + hier});
        EXPECT_TRUE(QFile::exists(hier));
        dialogs.clear();
    }

    Tfrm_Backup herstel(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusRestore);
    EXPECT_EQ(herstel.edBron->text(), hier);
    // Read before the click, so that the message and the restored data are checked against the
    // name that was offered.
    const QString nieuw = herstel.edDoel->text();
    EXPECT_TRUE(nieuw.startsWith(DataMap.database(QStringLiteral("QXData_RESTORED_")))) << nieuw.toStdString();
    herstel.RestoreClick();
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The carriage return directly after the name proves that the name ends there and more text
    // follows.
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Restore succesvol\r") + nieuw + QLatin1Char('\r')))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(kopersIn(nieuw), QStringList{QStringLiteral("Bloemenhuis Server")});
}

// A backup the window put in another folder is found again by the restore,
// and "..." there lists the backups of any folder.
TEST(BackupVenster, RestoreFindsBackupsInTheBackupFolderAndInAChosenOne)
{
    testsupport::TestDM fx;
    DataMapHier hier(fx.db.folder());
    QTemporaryDir backupmap;
    QTemporaryDir andere;
    // Different numbers in the two folders, 3 and 7, so the source shown tells which folder was
    // read.
    maakBestand(QDir(backupmap.path()).filePath(QStringLiteral("BAK_QXDATA_3_.gbk")));
    maakBestand(QDir(andere.path()).filePath(QStringLiteral("BAK_QXDATA_7_.gbk")));
    {
        Tfrm_Backup backup(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusBackup);
        // Called directly, without the dialog. No backup is made: choosing the folder is enough
        // for it to be remembered.
        backup.MapGekozen(backupmap.path());
    }
    Tfrm_Backup venster(platform::installedDialogs(), nullptr, Tfrm_Backup::ModusRestore);
    // isVisibleTo asks whether the button would be visible if the window were shown, which it is
    // not in this test.
    EXPECT_TRUE(venster.btnMap->isVisibleTo(&venster));
    EXPECT_EQ(venster.edBron->text(), QDir(backupmap.path()).filePath(QStringLiteral("BAK_QXDATA_3_.gbk")));
    // The backup folder decides the source only; the new database is still offered in the local
    // data folder.
    EXPECT_EQ(venster.edDoel->text(), VolgendeRestoreNaam(LokaleMap, QDate::currentDate()));

    venster.MapGekozen(andere.path());
    // One entry and not two: the chosen folder replaces the list, so number 3 is gone and 7
    // becomes the source.
    ASSERT_EQ(venster.lbBackups->count(), 1);
    EXPECT_EQ(venster.edBron->text(), QDir(andere.path()).filePath(QStringLiteral("BAK_QXDATA_7_.gbk")));
}
