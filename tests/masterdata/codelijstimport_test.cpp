// The code-list import against a real FTP server serving archives built here
// around real code-list database files: the safe replacement, every way it can
// fail with the old database left in place and open, the auction-group
// fallback, the offer at closing and the import window.
#include "masterdata/codelists/codelijstimport.h"
#include "core/database/dmalg.h"
#include "masterdata/modules.h"
#include "core/database/databaselogin.h"
#include "core/settings/datafolders.h"
#include "masterdata/forms/tables/frmdlg_selectopstelblok.h"
#include "masterdata/forms/codelists/frmimportcodelijst.h"
#include "masterdata/products/productvbn.h"
#include "masterdata/products/sorteerkodenopslag.h"
#include "masterdata/codelists/veilgroepen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/registrystate.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/servers/ftpserver.h"
#include "tests/support/database/testdm.h"
#include "tests/support/files/grootstebestand.h"
#include "tests/support/files/zipbouwer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using masterdata::CodelijstImport;
using testsupport::ZipEntry;

namespace {

const QString kOud = QStringLiteral("Rozen grootbloemig");
const QString kNieuw = QStringLiteral("Rozen nieuwe lijst");

QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a real code-list database whose first Aalsmeer group is
// called `omschrijving`.
QByteArray codelijstBestand(const QString &omschrijving, const QString &extra = {})
{
    testsupport::TestVbnDatabase nieuw;
    nieuw.exec(QStringLiteral("update VBN_VEILGROEP set VEILGROEP_OMSCHRIJVING = '%1' where VEILINGLOCATIE = 1 and VEILGROEP_NUMMER = 1")
                   .arg(omschrijving));
    if (!extra.isEmpty())
        nieuw.exec(extra);
    nieuw.connection().close();
    return lees(nieuw.path());
}

// The first Aalsmeer group in the database file at `pad`, read through a connection of its own.
QString groepIn(const QString &pad)
{
    QString groep;
    {
        QSqlDatabase db = platform::addConnection(QStringLiteral("groepIn"), pad, core::DatabaseLogin());
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select VEILGROEP_OMSCHRIJVING from VBN_VEILGROEP where VEILINGLOCATIE = 1 and VEILGROEP_NUMMER = 1")) && q.next())
                groep = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("groepIn"));
    return groep;
}

QByteArray zipVan(const std::vector<ZipEntry> &entries, const std::function<void(const QString &)> &bewerk = {})
{
    QTemporaryDir werk;
    const QString pad = werk.filePath(QStringLiteral("QX_VBN.zip"));
    testsupport::MaakZip(pad, entries);
    if (bewerk)
        bewerk(pad);
    return lees(pad);
}

// Both data modules on fresh files, the program folder with the code-list
// server's settings, and the server itself.
struct ImportOmgeving {
    // `metCodelijst` false: the program started without a code-list file.
    explicit ImportOmgeving(const std::function<void(testsupport::TestVbnDatabase &)> &voorStart = {}, bool metCodelijst = true)
        : vbn(hoofd.dm, hoofd.dialogs)
    {
        if (voorStart)
            voorStart(vbn.vbn);
        if (metCodelijst) {
            vbn.start();
        } else {
            QFile::remove(vbn.vbn.path());
            vbn.dm.DataModuleCreate(QString(), hoofd.dialogs);
            hoofd.dialogs.clear();
        }
        masterdata::KoppelProduktAanVBN(dm, vbn.dm, hoofd.dialogs);
        m_oudeMap = core::ProgrammaMap;
        m_oudeVbnMap = core::VBNDataMap;
        core::ProgrammaMap = programma.path() + QLatin1Char('/');
        core::VBNDataMap = core::DataLocatie(vbn.vbn.folder());
        zetServer(ftp.port());
        dm.ExecSQL(QStringLiteral("update ALGINST set CHECK_VBN = 'J', VBNDATA_Datum = '2020-01-02'"));
    }
    ~ImportOmgeving()
    {
        core::ProgrammaMap = m_oudeMap;
        core::VBNDataMap = m_oudeVbnMap;
    }

    void zetServer(int poort)
    {
        QSettings ini(programma.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("VBN/Host"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("VBN/Poort"), poort);
        ini.setValue(QStringLiteral("VBN/Gebruiker"), ftp.gebruiker());
        ini.setValue(QStringLiteral("VBN/Wachtwoord"), ftp.wachtwoord());
        ini.setValue(QStringLiteral("VBN/Map"), QStringLiteral("vbn"));
        ini.setValue(QStringLiteral("VBN/Tijdslimiet"), 5);
    }
    void biedAan(const QByteArray &zip) { ftp.zetBestand(QStringLiteral("vbn/QX_VBN.zip"), zip); }

    std::unique_ptr<CodelijstImport> maakImport() { return std::make_unique<CodelijstImport>(dm, vbn.dm); }
    // What the code-list module's own connection reads now.
    QString eersteGroep()
    {
        return vbn.dm.Get_StrValue(QStringLiteral("select VEILGROEP_OMSCHRIJVING from VBN_VEILGROEP where VEILINGLOCATIE = 1 and VEILGROEP_NUMMER = 1"));
    }
    QDate bijgewerkt() { return dm.Get_DateValue(QStringLiteral("select VBNDATA_Datum from ALGINST")).date(); }
    QStringList restanten() const
    {
        return QDir(vbn.vbn.folder()).entryList({QStringLiteral("QX_VBN_nieuw*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    testsupport::TestDM hoofd;
    core::TDM &dm = hoofd.dm;
    VbnModule vbn;
    QTemporaryDir programma;
    testsupport::FtpServer ftp;

private:
    QString m_oudeMap;
    core::DataLocatie m_oudeVbnMap;
};

} // namespace

TEST(CodelijstImport, ReplacesTheDatabaseKeepsABackupAndAppliesTheCodeLists)
{
    ImportOmgeving o;
    o.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SNIJBLOEME) values (1, 'ROOS', '104935', 'N')"));
    o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}, {QStringLiteral("lees mij/info.txt"), "x"}}));
    auto import = o.maakImport();
    import->acImportExecute(o.hoofd.dialogs);

    EXPECT_TRUE(import->gelukt());
    EXPECT_EQ(o.eersteGroep(), kNieuw);
    EXPECT_TRUE(o.vbn.dm.sqlConn().isOpen());
    // The copy of the old lists served the swap only: the shared folder keeps no leftovers.
    EXPECT_FALSE(QFile::exists(o.vbn.vbn.path() + QStringLiteral("_backup")));
    EXPECT_EQ(o.bijgewerkt(), QDate::currentDate());
    EXPECT_EQ(o.dm.Get_StrValue(QStringLiteral("select VBN_SK1 from PRODUKT where NUMMER = 1")).trimmed(), QStringLiteral("S20"));
    // The program folder is not needed (it may be read-only), and the download is gone.
    EXPECT_FALSE(QFileInfo::exists(o.programma.filePath(QStringLiteral("Data"))));
    EXPECT_FALSE(QFile::exists(import->VBNZipBestand));
    EXPECT_TRUE(o.restanten().isEmpty()) << o.restanten().join(QLatin1Char(',')).toStdString();
    // The full list: the auction-group pick has no warning.
    EXPECT_EQ(masterdata::TfrmDlg_SelectOpstelblok(nullptr, o.vbn.dm, core::TVestiging::vesAalsmeer, 0).findChild<QLabel *>(QStringLiteral("lbOnvolledig")),
              nullptr);
    // Not shown: no questions, no messages.
    EXPECT_TRUE(o.hoofd.dialogs.texts().isEmpty()) << o.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST(CodelijstImport, TheListsInMemoryAreTheNewOnesAtOnce)
{
    // A feature type that only the new lists know, with and without a code-list file at start.
    const QByteArray nieuw = codelijstBestand(kNieuw, QStringLiteral("insert into VBN_FEATURE_TYPE values ('S99', 'Nieuw kenmerk', 1, "
                                                                     "'2000-01-01', NULL, '2012-03-05 08:00')"));
    for (const bool metCodelijst : {true, false}) {
        SCOPED_TRACE(metCodelijst ? "met codelijst" : "zonder codelijst");
        ImportOmgeving o({}, metCodelijst);
        o.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'ROOS', '104935')"));
        o.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S99', 'A', 7)"));
        o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), nieuw}}));
        auto import = o.maakImport();
        import->acImportExecute(o.hoofd.dialogs);
        ASSERT_TRUE(import->gelukt()) << o.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();

        EXPECT_EQ(o.vbn.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("S99")), QStringLiteral("Nieuw kenmerk"));
        EXPECT_TRUE(o.vbn.dm.cdsKenmerktype->locate(QStringLiteral("FEATURE_TYPE_ID"), QStringLiteral("S99")));
        EXPECT_EQ(o.vbn.dm.cdsVeilgroep_aalsmeer->recordCount(), o.vbn.dm.Get_IntValue(QStringLiteral(
                                                                     "select count(*) from VBN_VEILGROEP where VEILINGLOCATIE = 1")));
        // The product's row of the new type is a known one now, and saving it keeps it.
        const masterdata::Sorteerkoderijen rijen = masterdata::ProduktSorteerkoderijen(o.dm, o.vbn.dm, 1, 104935, QDate::currentDate());
        const auto s99 = std::find_if(rijen.rijen().begin(), rijen.rijen().end(), [](const auto &r) { return r.positie == 7; });
        ASSERT_NE(s99, rijen.rijen().end());
        EXPECT_EQ(s99->ingevuld, QStringLiteral("S99"));
        EXPECT_EQ(o.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE where SORTEERKOD = 'S99'")), 1);
    }
}

// The code-list folder names a Firebird server: the new lists reach the
// database through the server (no file of the server is touched from here),
// the connection is opened again under the same name, and nothing of the
// swap stays behind in the shared folder. While another workstation has the
// database open, the import says so and offers no new download.
TEST(CodelijstImport, ADatabaseOnAFirebirdServerIsReplacedThroughTheServer)
{
    const QString wachtwoord = QStringLiteral("kastanje9");
    // The password setting before the module connects (the embedded engine ignores it).
    ImportOmgeving o([&](testsupport::TestVbnDatabase &) { core::SetDatabaseWachtwoord(wachtwoord); });
    testsupport::FirebirdServer server(wachtwoord);
    // The program names the code-list folder through the server; our own
    // engine lets go of the file first.
    core::VBNDataMap = core::DataLocatie(server.naamVan(o.vbn.vbn.folder()));
    const QString serverNaam = core::VBNDataMap.database(QStringLiteral("QX_VBN.fdb"));
    o.vbn.dm.VerbindingSluiten();
    ASSERT_TRUE(o.vbn.dm.VerbindingOpenen(serverNaam));
    o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}}));

    {
        QSqlDatabase andere = platform::addConnection(QStringLiteral("andereWerkplek"), serverNaam, core::DatabaseLogin());
        ASSERT_TRUE(andere.open()) << andere.lastError().text().toStdString();
        auto import = o.maakImport();
        EXPECT_EQ(import->VBNDatabaseBestand, serverNaam);
        import->getoond = true;
        import->acImportExecute(o.hoofd.dialogs);
        EXPECT_FALSE(import->gelukt());
        EXPECT_EQ(o.hoofd.dialogs.texts(),
                  QStringList{QStringLiteral("Kan de oude VBN-Codelijsten niet verwijderen. Het bestand is waarschijnlijk nog in gebruik "
                                             "door een ander (Tulvermark)-process")});
        EXPECT_EQ(o.eersteGroep(), kOud);
        andere.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("andereWerkplek"));
    o.hoofd.dialogs.clear();

    auto import = o.maakImport();
    import->acImportExecute(o.hoofd.dialogs);

    EXPECT_TRUE(import->gelukt()) << o.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Opened again by the same name, the host once.
    EXPECT_EQ(platform::maskedConnectionParameters(o.vbn.dm.sqlConn()).first(), QStringLiteral("database=") + serverNaam);
    EXPECT_EQ(o.eersteGroep(), kNieuw);
    EXPECT_EQ(o.vbn.dm.cdsVeilgroep_aalsmeer->recordCount(),
              o.vbn.dm.Get_IntValue(QStringLiteral("select count(*) from VBN_VEILGROEP where VEILINGLOCATIE = 1")));
    o.vbn.dm.VerbindingSluiten();
    EXPECT_EQ(groepIn(serverNaam), kNieuw);
    EXPECT_FALSE(QFile::exists(o.vbn.vbn.folder() + QStringLiteral("/QX_VBN.fdb_backup")));
    EXPECT_TRUE(o.restanten().isEmpty()) << o.restanten().join(QLatin1Char(',')).toStdString();
}

TEST(CodelijstImport, WithoutAServerSetUpItSaysSoInDutch)
{
    ImportOmgeving o;
    QSettings(o.programma.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("VBN/Host"), QString());
    auto import = o.maakImport();
    try {
        import->acImportExecute(o.hoofd.dialogs);
        ADD_FAILURE() << "geen fout";
    } catch (const masterdata::CodelijstImportFout &fout) {
        EXPECT_EQ(QString::fromUtf8(fout.what()), masterdata::NietIngesteldMelding);
    }
    EXPECT_EQ(o.eersteGroep(), kOud);
}

// More suites: CTest runs each suite in a process of its own, so the
// import's slow cases run beside the first ones instead of after them.
TEST(CodelijstImportMislukt, EveryFailureLeavesTheOldDatabaseInPlaceAndOpen)
{
    struct Geval {
        const char *naam;
        std::function<QByteArray()> archief; // empty: nothing on the server
        bool beschadigd = false; // the grower is told the download is damaged
        bool afbreken = false;
        // The disk fills (no file may grow past the bytes this gives for the
        // archive's size; none: no limit): the grower is told this "schijf
        // vol", not that the download is damaged.
        std::function<rlim_t(qint64 archief)> grens = {};
        QString schijfVol = {};
        std::function<void(testsupport::TestVbnDatabase &)> voorStart = {};
    };
    const QString uitpakkenVol =
        QStringLiteral("Het gedownloade codelijstbestand kan niet worden uitgepakt: schijf vol. De huidige codelijsten blijven");
    const QString vervangenVol = QStringLiteral("De codelijsten zijn niet vervangen: schijf vol. De huidige codelijsten blijven");
    const QByteArray goed = codelijstBestand(kNieuw);
    const Geval gevallen[] = {
        {"geen bestand op de server", {}},
        {"geen zip-archief", [] { return QByteArray("PK dit is geen archief"); }, true},
        {"beschadigde database in het archief",
         [&] { return zipVan({{QStringLiteral("QX_VBN.fdb"), goed}}, [&](const QString &p) { testsupport::BeschadigEntry(p, goed.mid(4096, 64)); }); },
         true},
        {"database die niet opent", [] { return zipVan({{QStringLiteral("QX_VBN.fdb"), QByteArray(65536, 'x')}}); }, true},
        {"archief zonder database", [] { return zipVan({{QStringLiteral("ander.fdb"), "x"}}); }, true},
        {"database buiten de doelmap", [&] { return zipVan({{QStringLiteral("../QX_VBN.fdb"), goed}}); }, true},
        {"afgebroken download", [&] { return zipVan({{QStringLiteral("QX_VBN.fdb"), goed}}); }, false, true},
        // The packed download fits, the unpacked database does not.
        {"volle schijf bij het uitpakken",
         [&] { return zipVan({ZipEntry(QStringLiteral("QX_VBN.fdb"), goed, {}, ZipEntry::Soort::Bestand, true)}); }, false, false,
         [&](qint64) { return rlim_t(goed.size() / 2); }, uitpakkenVol},
        {"volle schijf bij het ophalen", [&] { return zipVan({{QStringLiteral("QX_VBN.fdb"), goed}}); }, false, false,
         [](qint64 archief) { return rlim_t(archief / 2); }, vervangenVol},
        // The new database fits, the copy of the (larger) old one kept to
        // fall back on does not.
        {"volle schijf bij de reservekopie", [&] { return zipVan({{QStringLiteral("QX_VBN.fdb"), goed}}); }, false, false,
         [&](qint64) { return rlim_t(goed.size() + 65536); }, vervangenVol,
         [](testsupport::TestVbnDatabase &oud) {
             oud.exec(QStringLiteral("create table OPVULLING (T varchar(8000))"));
             for (int i = 0; i < 200; ++i)
                 oud.exec(QStringLiteral("insert into OPVULLING values (lpad('', 8000, 'x'))"));
         }},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ImportOmgeving o(g.voorStart);
        const QByteArray archief = g.archief ? g.archief() : QByteArray();
        if (g.archief)
            o.biedAan(archief);
        const QString buiten = QFileInfo(o.vbn.vbn.folder()).path() + QStringLiteral("/QX_VBN.fdb");
        const bool bestondAl = QFile::exists(buiten);

        auto import = o.maakImport();
        if (g.afbreken)
            import->voortgang = [](qint64 ontvangen, qint64) { return ontvangen == 0; };
        {
            std::optional<testsupport::GrootsteBestand> vol;
            if (g.grens)
                vol.emplace(g.grens(archief.size()));
            import->acImportExecute(o.hoofd.dialogs);
        }

        EXPECT_FALSE(import->gelukt());
        EXPECT_EQ(o.eersteGroep(), kOud);
        EXPECT_EQ(groepIn(o.vbn.vbn.path()), kOud);
        EXPECT_FALSE(QFile::exists(o.vbn.vbn.path() + QStringLiteral("_backup")));
        EXPECT_EQ(o.bijgewerkt(), QDate(2020, 1, 2));
        EXPECT_EQ(QFile::exists(buiten), bestondAl);
        EXPECT_TRUE(o.restanten().isEmpty());
        const QStringList beschadigd =
            o.hoofd.dialogs.texts().filter(QStringLiteral("Het gedownloade codelijstbestand is beschadigd en is niet gebruikt"));
        EXPECT_EQ(beschadigd.size(), g.beschadigd ? 1 : 0) << o.hoofd.dialogs.texts().join(u'|').toStdString();
        for (const QString &vol : {uitpakkenVol, vervangenVol})
            EXPECT_EQ(o.hoofd.dialogs.texts().filter(vol).size(), vol == g.schijfVol ? 1 : 0) << o.hoofd.dialogs.texts().join(u'|').toStdString();
    }
}

TEST(CodelijstImportRondom, SharedFilesGetTheGroupAndAccessOfTheDatabase)
{
    // The database is shared by a group; this user's umask would make new files readable for all, writable for none.
    gid_t groep = ::getegid();
    const mode_t vorigeUmask = ::umask(022);
    ImportOmgeving o([&](testsupport::TestVbnDatabase &vbn) {
        const QByteArray pad = QFile::encodeName(vbn.path());
        if (::geteuid() == 0 && ::chown(pad.constData(), uid_t(-1), 65534) == 0)
            groep = 65534;
        ASSERT_EQ(::chmod(pad.constData(), 0660), 0);
    });
    const QByteArray hoofd = QFile::encodeName(o.hoofd.db.path()); // the main database, shared the same way
    ASSERT_EQ(::chown(hoofd.constData(), uid_t(-1), groep), 0);
    ASSERT_EQ(::chmod(hoofd.constData(), 0660), 0);
    o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}}));
    auto import = o.maakImport();
    import->acImportExecute(o.hoofd.dialogs);
    ::umask(vorigeUmask);
    EXPECT_TRUE(import->gelukt());
    EXPECT_EQ(o.eersteGroep(), kNieuw);
    for (const QString &pad : {o.vbn.vbn.path(), o.vbn.vbn.path() + QStringLiteral(".lock")}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(pad).constData(), &info), 0) << pad.toStdString();
        EXPECT_EQ(info.st_mode & 0777, 0660u) << pad.toStdString();
        EXPECT_EQ(info.st_gid, groep) << pad.toStdString();
    }
}

TEST(CodelijstImportRondom, AnotherRunningCopyKeepsItsDatabase)
{
    ImportOmgeving o;
    o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}}));
    {
        masterdata::VbnGebruiksslot andereKopie(o.vbn.vbn.path());
        auto import = o.maakImport();
        import->acImportExecute(o.hoofd.dialogs);
        EXPECT_FALSE(import->gelukt());
        EXPECT_EQ(o.eersteGroep(), kOud);
        EXPECT_EQ(o.hoofd.dialogs.texts(),
                  QStringList{QStringLiteral("Kan de oude VBN-Codelijsten niet verwijderen. Het bestand is waarschijnlijk nog in gebruik "
                                             "door een ander (Tulvermark)-process")});
    }
    // Once the other copy has stopped, the import goes through.
    auto import = o.maakImport();
    import->acImportExecute(o.hoofd.dialogs);
    EXPECT_TRUE(import->gelukt());
    EXPECT_EQ(o.eersteGroep(), kNieuw);
}

TEST(CodelijstImportRondom, TheFallbackBuildsTheFewKnownAuctionGroupsOnceAfterAFailedRefresh)
{
    // The table missing (the fallback makes it, CHANGE_DATE_TIME a DATE), or
    // there but empty with a TIMESTAMP column: the dates go in either way.
    struct Geval {
        const char *naam;
        const char *voorbereiding;
        const char *gewijzigd;
    };
    const Geval gevallen[] = {
        {"zonder tabel", "drop table VBN_VEILGROEP", "2018-09-09"},
        {"TIMESTAMP-kolom", "delete from VBN_VEILGROEP", "2018-09-09 18:30:00.0000"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ImportOmgeving o([&](testsupport::TestVbnDatabase &vbn) { vbn.exec(QString::fromLatin1(g.voorbereiding)); });
        ASSERT_TRUE(o.vbn.dm.VeilgroepenOntbreken());
        o.zetServer(testsupport::poortZonderServer());
        const QString aantal = QStringLiteral("select count(*) from VBN_VEILGROEP");

        // The refresh the upgrade gate records, run with the code-list routines.
        o.dm.versie().UpgradeConversiesOpenzetten(200, 201);
        masterdata::ProduktConversies conversies(o.dm, o.vbn.dm, o.hoofd.dialogs);
        o.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(o.hoofd.dialogs, conversies);

        EXPECT_EQ(o.vbn.dm.Get_IntValue(aantal), 9);
        EXPECT_EQ(o.vbn.dm.Get_StrValue(QStringLiteral("select VEILGROEP_OMSCHRIJVING || '|' || ENTRY_DATE || '|' || CHANGE_DATE_TIME "
                                                       "from VBN_VEILGROEP where VEILINGLOCATIE = 24 and VEILGROEP_NUMMER = 999")),
                  QStringLiteral("Sonstige|2018-04-25|") + QString::fromLatin1(g.gewijzigd));
        EXPECT_EQ(o.vbn.dm.cdsVeilgroep_Eelde->recordCount(), 2);
        // A few groups are no full list: the windows keep saying so.
        EXPECT_TRUE(o.vbn.dm.VeilgroepenOntbreken());
        {
            masterdata::TfrmDlg_SelectOpstelblok kies(nullptr, o.vbn.dm, core::TVestiging::vesEelde, 0);
            const auto *melding = kies.findChild<QLabel *>(QStringLiteral("lbOnvolledig"));
            ASSERT_NE(melding, nullptr);
            EXPECT_EQ(melding->text(), masterdata::OnvolledigeVeilgroepenMelding);
        }
        const QStringList meldingen = o.hoofd.dialogs.texts();
        ASSERT_EQ(meldingen.size(), 3) << meldingen.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(meldingen[1], QStringLiteral("Fout bij het binnenhalen van de VBN Data !"));
        EXPECT_TRUE(meldingen[2].startsWith(QStringLiteral("Het bijwerken van de VBN-data is niet foutloos verlopen.")));

        o.vbn.dm.VernieuwVBNData(o.hoofd.dialogs);
        EXPECT_EQ(o.vbn.dm.Get_IntValue(aantal), 9);
        EXPECT_EQ(o.bijgewerkt(), QDate(2020, 1, 2));
    }
}

TEST(CodelijstImportRondom, ClosingOffersTheImportAfterMoreThanThirtyDays)
{
    const QDate vandaag(2026, 12, 14);
    struct Geval {
        const char *check;
        QDate laatst;
        bool aanbieden;
    };
    for (const Geval &g : {Geval{"J", vandaag.addDays(-30), false}, Geval{"J", vandaag.addDays(-31), true},
                           Geval{"N", vandaag.addDays(-400), false}, Geval{"", vandaag.addDays(-400), false},
                           Geval{"J", QDate(), true}})
        EXPECT_EQ(masterdata::VBNImportAanbieden(QString::fromLatin1(g.check), g.laatst, vandaag), g.aanbieden)
            << g.check << ' ' << g.laatst.toString().toStdString();

    struct Antwoord {
        platform::Answer antwoord;
        bool sluiten;
        QDate bijgewerkt;
    };
    for (const Antwoord &a : {Antwoord{platform::Answer::Cancel, false, QDate(2020, 1, 2)},
                              Antwoord{platform::Answer::No, true, QDate(2020, 1, 2)},
                              Antwoord{platform::Answer::Yes, true, QDate::currentDate()}}) {
        ImportOmgeving o;
        o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}}));
        o.hoofd.dialogs.answer(a.antwoord);
        EXPECT_EQ(masterdata::VBNImportBijAfsluiten(o.dm, o.vbn.dm, QDate::currentDate(), o.hoofd.dialogs), a.sluiten);
        EXPECT_EQ(o.bijgewerkt(), a.bijgewerkt) << o.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(o.hoofd.dialogs.texts().isEmpty());
        EXPECT_TRUE(o.hoofd.dialogs.texts().first().startsWith(QStringLiteral("De VBN-Data is verouderd (laatst bijgewerkt op ")));
    }
    // A failing import does not stop the close.
    ImportOmgeving o;
    o.zetServer(testsupport::poortZonderServer());
    o.hoofd.dialogs.answerYes();
    EXPECT_TRUE(masterdata::VBNImportBijAfsluiten(o.dm, o.vbn.dm, QDate::currentDate(), o.hoofd.dialogs));
    EXPECT_EQ(o.bijgewerkt(), QDate(2020, 1, 2));
}

TEST(CodelijstImportRondom, TheWindowShowsTheDateProgressAndOutcome)
{
    ImportOmgeving o;
    const QByteArray zip = zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}});
    o.biedAan(zip);
    core::TDMAlg alg{o.dm};
    const masterdata::Modules modules{{o.dm, alg, o.hoofd.dialogs}, o.vbn.dm};
    masterdata::TfrmImportCodelijst venster(modules);
    venster.show();
    EXPECT_EQ(venster.windowTitle(), QStringLiteral("VBN Codelijsten Importeren"));
    EXPECT_TRUE(venster.findChild<QLabel *>(QStringLiteral("paneel1"))->text().endsWith(QStringLiteral("2020 bijgewerkt")));

    venster.acImport->trigger();

    EXPECT_EQ(o.eersteGroep(), kNieuw);
    EXPECT_EQ(venster.findChild<QProgressBar *>(QStringLiteral("pbVoortgang"))->maximum(), zip.size());
    EXPECT_EQ(venster.findChild<QProgressBar *>(QStringLiteral("pbVoortgang"))->value(), zip.size());
    EXPECT_TRUE(o.hoofd.dialogs.texts().contains(QStringLiteral("De VBN-Database is bijgewerkt...")));
    EXPECT_TRUE(venster.acImport->isEnabled());
}

// The import's two offers are asked by the windows: the import dialog offers
// the manual download after a failed run, the main window's closing offers
// the import. The import's own steps ask nothing: a failed run says the
// offer is due, the closing's question is handed over.
TEST(CodelijstImportRondom, TheOffersAreAskedByTheWindowAndTheImportGoesOnWithTheAnswer)
{
    using platform::Answer;
    using Kind = testsupport::ScriptedDialogs::Kind;
    const auto handmatig = [](ImportOmgeving &o) {
        core::TDMAlg alg{o.dm};
        const masterdata::Modules modules{{o.dm, alg, o.hoofd.dialogs}, o.vbn.dm};
        masterdata::TfrmImportCodelijst venster(modules);
        venster.show();
        venster.acImport->trigger();
        return true;
    };
    const auto afsluiten = [](ImportOmgeving &o) {
        return masterdata::VBNImportBijAfsluiten(o.dm, o.vbn.dm, QDate::currentDate(), o.hoofd.dialogs);
    };
    const auto reservekopie = [](ImportOmgeving &o) { return QFile::exists(o.vbn.vbn.path() + QStringLiteral("_backup")); };
    const auto bijgewerkt = [](ImportOmgeving &o) { return o.bijgewerkt() == QDate::currentDate(); };
    const QString downloaden =
        QStringLiteral("Er gaat iets fout bij het ophalen van de gegevens. Wilt u de gegevens proberen te downloaden?");
    const QString verouderd = QStringLiteral("De VBN-Data is verouderd (laatst bijgewerkt op ");
    const struct {
        const char *naam;
        bool aangeboden; // the server holds new lists
        std::function<bool(ImportOmgeving &)> venster;
        Answer antwoord;
        QString vraag; // how the question begins
        bool doorgegaan;
        std::function<bool(ImportOmgeving &)> gevolg; // the backup of a manual download, or the lists brought up to date
        bool verwacht;
    } gevallen[] = {
        {"handmatig downloaden, Ja", false, handmatig, Answer::Yes, downloaden, true, reservekopie, true},
        {"handmatig downloaden, Annuleren", false, handmatig, Answer::Cancel, downloaden, true, reservekopie, false},
        {"bijwerken bij afsluiten, Ja", true, afsluiten, Answer::Yes, verouderd, true, bijgewerkt, true},
        {"bijwerken bij afsluiten, Nee", true, afsluiten, Answer::No, verouderd, true, bijgewerkt, false},
        {"bijwerken bij afsluiten, Annuleren", true, afsluiten, Answer::Cancel, verouderd, false, bijgewerkt, false},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ImportOmgeving o;
        if (g.aangeboden)
            o.biedAan(zipVan({{QStringLiteral("QX_VBN.fdb"), codelijstBestand(kNieuw)}}));
        o.hoofd.dialogs.clear();
        o.hoofd.dialogs.setDefaultAnswer(Answer::None);
        if (g.aangeboden) {
            EXPECT_TRUE(masterdata::VBNImportVraag(o.dm, QDate::currentDate()).value_or(QString()).startsWith(verouderd));
        } else {
            auto import = o.maakImport();
            import->acImportExecute(o.hoofd.dialogs);
            EXPECT_TRUE(import->HandmatigAanbieden());
        }
        for (const auto &v : o.hoofd.dialogs.questions())
            EXPECT_FALSE(v.kind == Kind::Confirm || v.kind == Kind::Ask || v.kind == Kind::Input) << v.text.toStdString();

        o.hoofd.dialogs.clear();
        o.hoofd.dialogs.answer(g.antwoord);
        bool doorgegaan = false;
        const bool zonderStop = platform::voerBewaaktUit([&] { doorgegaan = g.venster(o); });
        EXPECT_EQ(zonderStop && doorgegaan, g.doorgegaan) << o.hoofd.dialogs.texts().join(u'|').toStdString();
        QStringList gevraagd;
        for (const auto &v : o.hoofd.dialogs.questions())
            if (v.kind == Kind::Confirm || v.kind == Kind::Ask || v.kind == Kind::Input)
                gevraagd << v.text;
        ASSERT_EQ(gevraagd.size(), 1) << o.hoofd.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(gevraagd.first().startsWith(g.vraag)) << gevraagd.first().toStdString();
        EXPECT_EQ(o.hoofd.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(g.gevolg(o), g.verwacht);
    }
}
