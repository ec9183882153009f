// A main database that cannot be read as ours stops start-up with a message
// that names the file, what is wrong with it and the engine's reason, and
// nothing is written to it.
#include "core/database/databaselogin.h"
#include "core/database/databaseproblemen.h"
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/forms/frmupgrade.h"
#include "tests/support/windows/upgradezonderpauzes.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"
#include "platform/system/registrystate.h"
#include "platform/actions/dialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

namespace {

// The upgrade window the program hands the data module.
core::UpgradeInVenster upgradevenster{platform::installedDialogs(), testsupport::kUpgradeZonderPauzes};

// Hashes the whole content. A file that cannot be opened gives an empty result, so a missing file
// compares equal before and after only if it is still missing: even an empty file has a hash of 32
// bytes.
QByteArray vingerafdruk(const QString &pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(bestand.readAll(), QCryptographicHash::Sha256);
}

// Creates the file or replaces its content; an empty inhoud leaves a file of 0 bytes. The file is
// closed when the function returns.
void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write(inhoud);
}

} // namespace

TEST(DatabaseOpenen, AFileThatIsNotOursStopsStartUpWithItsOwnMessageAndStaysUntouched)
{
    struct Geval {
        const char *naam;
        // Puts the file for this case at the given path, or leaves the path empty for the missing
        // one.
        std::function<void(const QString &pad)> maak;
        // The sentence expected on the message's second line, after the one with the path.
        QString wat;
        // False where the engine attaches: it counts attachments in the header
        // page. Then the file keeps its size and gets no table. A file that is
        // seen to be damaged before the attach is never attached.
        bool bytesGelijk;
    };
    // The two text files are 72000 and 6 bytes long, and both have to be told as foreign, not as
    // cut off. The read-only case is set with gfix inside the database itself, so the file's own
    // permissions play no part.
    const Geval gevallen[] = {
        {"ontbreekt", [](const QString &) {}, QStringLiteral("Het databasebestand bestaat niet."), true},
        {"leeg", [](const QString &pad) { schrijf(pad, {}); }, QStringLiteral("Het databasebestand is leeg (0 bytes)."), true},
        {"tekst", [](const QString &pad) { schrijf(pad, QByteArray("tekst regel\n").repeated(6000)); },
         QStringLiteral("Het bestand is geen database van Tulvermark."), true},
        {"kort tekstbestand", [](const QString &pad) { schrijf(pad, "hallo\n"); },
         QStringLiteral("Het bestand is geen database van Tulvermark."), true},
        {"afgekapt",
         [](const QString &pad) {
             testsupport::TestDatabase bron;
             QFile::copy(bron.path(), pad);
             QFile bestand(pad);
             bestand.resize(bestand.size() / 2);
         },
         QStringLiteral("Het databasebestand is beschadigd of onvolledig. Zet een reservekopie terug."), true},
        {"andere database",
         [](const QString &pad) { ASSERT_EQ(platform::createDatabase(pad, {}), std::nullopt); },
         QStringLiteral("Het bestand is geen database van Tulvermark."), false},
        {"alleen-lezen",
         [](const QString &pad) {
             testsupport::TestDatabase bron;
             QFile::copy(bron.path(), pad);
             platform::ProcessRequest gfix;
             gfix.program = platform::findTool(QStringLiteral("gfix"));
             gfix.arguments = {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                               QStringLiteral("SYSDBA"), pad};
             ASSERT_TRUE(platform::runProcess(gfix).ok());
         },
         QStringLiteral("Het databasebestand is alleen-lezen; Tulvermark moet erin kunnen schrijven."), true},
    };
    // Comes before the loop because some cases already need Firebird while making their file.
    testsupport::ensureFirebirdRoot();
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        // Registry state and password file are pointed into this round's temporary folder, so no
        // round finds settings of another.
        platform::RegistryState::setFilePath(map.filePath(QStringLiteral("registry.ini")));
        core::setWachtwoordBestand(map.filePath(QStringLiteral("database.ini")));
        const QString pad = map.filePath(QStringLiteral("QXData.fdb"));
        g.maak(pad);
        // Taken after the file is made and before start-up; both values are compared again once
        // the data module is gone.
        const QByteArray voor = vingerafdruk(pad);
        const qint64 grootte = QFileInfo(pad).size();
        auto &dialogs = ScriptedDialogs::install();
        {
            // The inner block destroys the data module and what it holds before the file is
            // measured again.
            core::TDM dm{dialogs};
            imagebank::Beeldbank beeldbank{dm};
            EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(pad, upgradevenster, dialogs); }));
            EXPECT_FALSE(dm.sqlConn().isOpen());
            EXPECT_FALSE(dm.cdsAlginst->active());
        }
        const QStringList meldingen = dialogs.texts(ScriptedDialogs::Kind::Warning);
        ASSERT_EQ(meldingen.size(), 1);
        const QString verwacht = QStringLiteral("Kan de database niet openen. database=%1\n%2").arg(pad, g.wat);
        EXPECT_TRUE(meldingen.first().startsWith(verwacht)) << meldingen.first().toStdString();
        EXPECT_TRUE(meldingen.first().contains(QStringLiteral("\nMelding van de database: "))) << meldingen.first().toStdString();
        // Counts every kind of dialog, so the one warning is also the only thing shown: no
        // question, no upgrade.
        EXPECT_EQ(dialogs.questions().size(), 1u);
        if (g.bytesGelijk) {
            EXPECT_EQ(vingerafdruk(pad), voor);
        }
        // Holds for every case, also where the bytes may differ; a missing file counts as size 0
        // both times.
        EXPECT_EQ(QFileInfo(pad).size(), grootte);
    }
}

// A whole file with a damaged page is told as damaged, a short one as cut
// off: the grower looks for a different cause.
TEST(DatabaseOpenen, DamagedPagesAreNotTakenForACutOffFile)
{
    struct Geval {
        const char *naam;
        // Receives the file opened for reading and writing and the page size from its header. Page
        // 0 is the header, so that size is also the offset of page 1.
        std::function<void(QFile &bestand, qint64 pagina)> beschadig;
        // The beginning of the expected reason; "%1" stands for the size of the file after the
        // damage.
        QString reden;
    };
    // The last case writes the byte 3 twice over the page size: 3 + 3 * 256 = 771, the number the
    // reason quotes.
    const Geval gevallen[] = {
        {"pagina 1 overschreven", [](QFile &f, qint64 pagina) { f.seek(pagina); f.write(QByteArray(64, '\0')); },
         QStringLiteral("het bestand is beschadigd: pagina 1 is geen pagina-inventaris")},
        {"alleen de kop", [](QFile &f, qint64 pagina) { f.resize(pagina); },
         QStringLiteral("het bestand is afgekapt: %1 bytes, minder dan de eerste pagina's")},
        {"de helft", [](QFile &f, qint64) { f.resize(f.size() / 2); }, QStringLiteral("het bestand is afgekapt: %1 bytes, de database beslaat er ")},
        {"paginagrootte in de kop overschreven", [](QFile &f, qint64) { f.seek(16); f.write(QByteArray(2, '\x03')); },
         QStringLiteral("de kop van het bestand is beschadigd: paginagrootte 771 bestaat niet")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("QXData.fdb"));
        {
            testsupport::TestDatabase bron;
            // The connection is closed before the copy, so the damage done below is the only thing
            // wrong with the file.
            bron.connection().close();
            ASSERT_TRUE(QFile::copy(bron.path(), pad));
        }
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::ReadWrite));
        const QByteArray kop = bestand.read(18);
        // The page size is stored low byte first at offsets 16 and 17: the hexadecimal bytes 00
        // and 20 give 8192. The casts keep a byte above 127 from turning negative. It is read
        // before the damage, since one case overwrites these very bytes.
        const qint64 pagina = static_cast<unsigned char>(kop.at(16)) | static_cast<unsigned char>(kop.at(17)) << 8;
        g.beschadig(bestand, pagina);
        // Closing writes out what is still buffered; the check below opens the file by its path.
        bestand.close();
        const std::optional<core::ProbleemEnReden> probleem = core::ProbleemVoorOpenen(pad);
        ASSERT_TRUE(probleem.has_value());
        EXPECT_EQ(probleem->probleem, core::DatabaseProbleem::Beschadigd);
        // The size is filled in only where the text has a place for it, and is read after the
        // damage.
        const QString verwacht = g.reden.contains(QLatin1String("%1")) ? g.reden.arg(QFileInfo(pad).size()) : g.reden;
        EXPECT_TRUE(probleem->reden.startsWith(verwacht)) << probleem->reden.toStdString();
    }
}

// Hands the engine's texts to ProbleemBijOpenen without provoking the errors themselves.
TEST(DatabaseOpenen, TheEnginesReasonDecidesWhatTheMessageSays)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("QXData.fdb"));
    {
        // A sound copy lies at the path, so the different outcomes can come only from the reason.
        testsupport::TestDatabase bron;
        QFile::copy(bron.path(), pad);
    }
    using P = core::DatabaseProbleem;
    // The first and the last reason both begin as an I/O error; the line after it decides between
    // in use and damaged.
    const std::pair<const char *, P> gevallen[] = {
        {"I/O error during \"lock\" operation for file \"x\"\n-Database already opened with engine instance, incompatible with current",
         P::InGebruik},
        {"database x shutdown", P::InGebruik},
        {"attempted update on read-only database", P::AlleenLezen},
        {"no permission for read-write access to database x", P::AlleenLezen},
        {"file x is not a valid database", P::Vreemd},
        {"unsupported on-disk structure for file x; found 11.2, support 12.0", P::Vreemd},
        {"database file appears corrupt (x)\n-wrong page type", P::Beschadigd},
        {"I/O error during \"read\" operation for file \"x\"\n-File size is less than expected", P::Beschadigd},
    };
    for (const auto &[reden, probleem] : gevallen)
        EXPECT_EQ(core::ProbleemBijOpenen(pad, QString::fromUtf8(reden)), probleem) << reden;
    // Without a path and without a reason the database counts as missing.
    EXPECT_EQ(core::ProbleemBijOpenen(QString(), {}), P::Ontbreekt);
    // A path with a server name does not point to a local file, so it must not be told as missing;
    // the reason decides here too.
    EXPECT_EQ(core::ProbleemBijOpenen(QStringLiteral("server:/srv/QXData.fdb"), QStringLiteral("file x is not a valid database")), P::Vreemd);
}

// Data the engine cannot read at start-up (here a column it cannot compute
// for a row) is told in a window with the engine's reason: without the
// settings row the start stops, without another table it goes on.
TEST(DatabaseOpenen, DataThatCannotBeReadIsToldAndWithoutTheSettingsTheStartStops)
{
    const struct {
        const char *tabel;
        // Whether start-up runs to its end, and so also whether the connection stays open.
        bool gestart;
        QString begin; // "%1": the database file
    } gevallen[] = {
        {"FUSTEN", true, QStringLiteral("Niet alle gegevens konden worden geopend; wat ze nodig heeft werkt niet:\ncdsFusten: ")},
        {"ALGINST", false,
         QStringLiteral("Kan de database niet openen. database=%1\nDe algemene instellingen in de database zijn niet te lezen.")},
    };
    testsupport::ensureFirebirdRoot();
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.tabel);
        QTemporaryDir map;
        platform::RegistryState::setFilePath(map.filePath(QStringLiteral("registry.ini")));
        core::setWachtwoordBestand(map.filePath(QStringLiteral("database.ini")));
        testsupport::TestDatabase db;
        {
            // This handle goes out of scope before the data module opens the same database.
            QSqlDatabase verbinding = db.connection();
            // The computed column fails only when a row is read, so FUSTEN gets a row of its own
            // to make sure there is one.
            if (QLatin1String(g.tabel) == QLatin1String("FUSTEN")) {
                ASSERT_TRUE(testsupport::voerUit(verbinding, QStringLiteral("insert into FUSTEN (NUMMER, KODE) values (999, '999')")));
            }
            // Firebird accepts the column here and divides by zero only on reading, so the table
            // exists but its data cannot be fetched.
            ASSERT_TRUE(testsupport::voerUit(verbinding, QStringLiteral("alter table %1 add ONLEESBAAR computed by (1 / 0)").arg(QLatin1String(g.tabel))));
        }
        auto &dialogs = ScriptedDialogs::install();
        core::TDM dm{dialogs};
        imagebank::Beeldbank beeldbank{dm};
        // Both tables are broken in the same way; only the settings stop the start.
        EXPECT_EQ(platform::voerBewaaktUit([&] { dm.DataModuleCreate(db.path(), upgradevenster, dialogs); }), g.gestart);
        EXPECT_EQ(dm.sqlConn().isOpen(), g.gestart);
        // (Beside the warnings about the test database's empty message folders.)
        QStringList meldingen;
        // Keeps the warnings that begin as expected, with the path filled in on a copy of the
        // text.
        for (const QString &m : dialogs.texts(ScriptedDialogs::Kind::Warning))
            if (m.startsWith(QString(g.begin).replace(QStringLiteral("%1"), db.path())))
                meldingen << m;
        ASSERT_EQ(meldingen.size(), 1) << dialogs.texts().join(u'|').toStdString();
        // The engine's reason once, not again after the table's name.
        EXPECT_EQ(meldingen.first().count(QStringLiteral("divide by zero")), 1) << meldingen.first().toStdString();
    }
}
