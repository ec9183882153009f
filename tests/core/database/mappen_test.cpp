/*
 * Checks how Mappen turns the folder columns of the settings row into paths, which folders it
 * makes, and when it falls back or warns. MapOmgeving first points the program folder and the
 * user's data folder into a temporary folder, then TestDM opens a data module, zet fills a column,
 * and a getter is called through dm.mappen(). The path, the disk and the scripted warnings are
 * compared afterwards. ProgrammaMap and XDG_DATA_HOME belong to the whole process, so a test that
 * uses both objects declares MapOmgeving before TestDM: it is then in force for the fixture's
 * whole life.
 */
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/mappen.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// A private program folder and per-user data folder for one test.
class MapOmgeving {
public:
    // The old values are copied in the initializer list, before the body overwrites them. Only the
    // paths are set here; neither folder is made, so a test can see whether the program makes
    // them.
    MapOmgeving()
        : m_oudProgramma(ProgrammaMap)
        , m_oudXdg(qgetenv("XDG_DATA_HOME"))
    {
        ProgrammaMap = pad("Programma/");
        qputenv("XDG_DATA_HOME", pad("gebruiker").toUtf8());
    }
    // Puts both process-wide values back for the next test. A null m_oudXdg means the variable was
    // not set, so it is removed again instead of being left behind as an empty one.
    ~MapOmgeving()
    {
        ProgrammaMap = m_oudProgramma;
        if (m_oudXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oudXdg);
    }
    QString pad(const QString &relatief) const { return m_tmp.filePath(relatief); }
    // A path below a plain file: no folder can ever be made there.
    QString onmogelijk(const QString &relatief) const
    {
        // Opening for writing creates the file, which stays on disk after bestand is closed at the
        // return. onmogelijk("Fotos") thus gives <temporary folder>/bestand/Fotos, where making a
        // folder fails because bestand is no folder.
        QFile bestand(pad(QStringLiteral("bestand")));
        bestand.open(QIODevice::WriteOnly);
        return bestand.fileName() + QLatin1Char('/') + relatief;
    }
    QString perGebruiker(const QString &naam) const
    {
        // Asked anew on each call, so it follows the XDG_DATA_HOME of that moment. Qt may put
        // organisation and application names below it, which is why the tests compute this path
        // and don't write it out.
        return metSlash(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) + naam;
    }

private:
    // Deleted with all its contents only after the destructor body has put the old paths back, so
    // ProgrammaMap never points into a folder that is gone.
    QTemporaryDir m_tmp;
    QString m_oudProgramma;
    QByteArray m_oudXdg;
};

// Sets one column of the settings row in the open data set, the same one Mappen reads, so the next
// getter call already works with the new value.
void zet(testsupport::TestDM &fx, const char *kolom, const QString &waarde)
{
    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)), waarde, true);
}

const QString geenUitgaand = QStringLiteral(
    "De map voor uitgaande berichten bestaat (nog) niet (%1). Controleer de algemene instellingen.");
const QString geenOpgehaald = QStringLiteral(
    "De map voor opgehaalde berichten bestaat (nog) niet (%1). Controleer de algemene instellingen.");
// These two texts differ in one word, which tells the getters apart: Get_FotoMap warns with "Die",
// Get_NieuweFotosMap with "Doe". The tests compare the whole text, so a change in the program's
// wording has to be made here too.
const QString fotoboekDie = QStringLiteral(
    "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. Die dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen");
const QString fotoboekDoe = QStringLiteral(
    "Let op: De map voor de beeldbank-foto's bestaat niet, en kon niet worden aangemaakt. Doe dit handmatig om gebruik te kunnen maken van Tulvermark Beeldveilen");

} // namespace

TEST(DMMappen, MessageFoldersLieUnderTheirRootAndAreCreated)
{
    struct Geval {
        const char *naam;
        // A std::function takes a pointer to a member function as well as a lambda, and calls both
        // with the Mappen as argument.
        std::function<QString(Mappen &)> getter;
        const char *root;
        const char *onder;
    };
    const Geval gevallen[] = {
        {"NietVerzonden", &Mappen::Get_MapNietVerzonden, "uit", "Verzonden/Niet verzonden/"},
        {"NietVerzondenEKT", &Mappen::Get_MapNietVerzondenEKT, "uit", "Verzonden/Niet verzonden/EKT/"},
        {"VerzondenEAB", &Mappen::Get_MapVerzondenEAB, "uit", "Verzonden/EAB/"},
        {"VerzondenEKT", &Mappen::Get_MapVerzondenEKT, "uit", "Verzonden/EKT/"},
        {"OrderResponse", &Mappen::Get_MapOrderResponse, "uit", "Verzonden/OrderResponse/"},
        {"Orders", &Mappen::Get_MapOrders, "in", "ORDERS/"},
        {"OrdersAfgekeurd", &Mappen::Get_MapOrdersAfgekeurd, "in", "ORDERS/AFGEKEURD/"},
        {"OrdersOrigineel", &Mappen::Get_MapOrdersOrigineel, "in", "ORDERS/ORGINEEL/"},
        {"GelezenOrders", &Mappen::Get_MapGelezenOrders, "in", "Gelezen/Orders/"},
        {"Tmp", &Mappen::Get_TmpMap, "in", "tmp/"},
    };
    MapOmgeving mappen;
    testsupport::TestDM fx;
    // Settings typed without a trailing delimiter.
    zet(fx, "DIR1", mappen.pad(QStringLiteral("Berichten/uit")));
    zet(fx, "DIR3", mappen.pad(QStringLiteral("Berichten/in")));
    for (const Geval &g : gevallen) {
        // For OrdersAfgekeurd this gives Berichten/in/ORDERS/AFGEKEURD/ below the temporary
        // folder. The test makes none of these levels itself, so the whole chain has to be there
        // once the getter returns.
        const QString verwacht = mappen.pad(QStringLiteral("Berichten/%1/%2").arg(QLatin1String(g.root), QLatin1String(g.onder)));
        EXPECT_EQ(g.getter(fx.dm.mappen()), verwacht) << g.naam;
        EXPECT_TRUE(QFileInfo(verwacht).isDir()) << g.naam;
    }
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

// Fixtures one after another on one database (as the benchmarks run them):
// the message folders the program makes lie in the database's own folder and
// go with it, never in the folder of a fixture that is gone already.
TEST(DMMappen, MessageFoldersOfFixturesOnOneDatabaseGoWithTheDatabase)
{
    // Held by pointer so that the test can delete the database halfway and look at the disk
    // afterwards, while the paths in the strings live on.
    auto db = std::make_unique<testsupport::TestDatabase>();
    const QString map = db->folder();
    {
        testsupport::TestDM eerste(*db);
        EXPECT_TRUE(QFileInfo(eerste.dm.mappen().Get_MapNietVerzonden()).isDir());
    }
    QString uitgaand;
    QString opgehaald;
    {
        testsupport::TestDM tweede(*db);
        uitgaand = tweede.dm.mappen().Get_MapNietVerzonden();
        opgehaald = tweede.dm.mappen().Get_MapOrders();
        for (const QString &pad : {uitgaand, opgehaald}) {
            EXPECT_TRUE(QFileInfo(pad).isDir()) << pad.toStdString();
            // The added slash makes this a test for lying inside the folder; without it a
            // neighbour whose name merely starts the same would pass too.
            EXPECT_TRUE(pad.startsWith(map + QLatin1Char('/'))) << pad.toStdString();
        }
    }
    // Both fixtures refer to this database and must be gone before it is deleted, hence the inner
    // scopes.
    db.reset();
    for (const QString &pad : {uitgaand, opgehaald})
        EXPECT_FALSE(QFileInfo::exists(pad)) << pad.toStdString();
}

TEST(DMMappen, ReadMessagesFolderPerKind)
{
    using B = TBestandsType;
    // Not every kind goes below Gelezen/: three of them share the ORDERS/ tree. bt_Onbepaald gives
    // Gelezen/ itself, whereas btEenheidsorder and the number 42, forced in by a cast, end in
    // Gelezen/Onbepaald/.
    const std::pair<B, const char *> gevallen[] = {
        {B::bt_Onbepaald, "Gelezen/"},
        {B::btPTYVWD, "Gelezen/Partijverantwoording/"},
        {B::btDagstaat, "Gelezen/Dagstaat/"},
        {B::btPVWEDI, "Gelezen/Tussentijds/"},
        {B::btOnbekend, "Gelezen/Onbekend/"},
        {B::btAperak, "Gelezen/Aperak/"},
        {B::btEKT, "Gelezen/EKT/"},
        {B::btOrder, "ORDERS/"},
        {B::btOrderRsp, "ORDERS/"},
        {B::btVerzamelorder, "ORDERS/AFGEKEURD/"},
        {B::btEenheidsorder, "Gelezen/Onbepaald/"},
        {static_cast<B>(42), "Gelezen/Onbepaald/"},
    };
    MapOmgeving mappen;
    testsupport::TestDM fx;
    // This root already ends in a slash, unlike in the first test; it must not be doubled, so
    // btAperak gives In/Gelezen/Aperak/.
    zet(fx, "DIR3", mappen.pad(QStringLiteral("In/")));
    for (const auto &[soort, onder] : gevallen) {
        const QString verwacht = mappen.pad(QStringLiteral("In/")) + QLatin1String(onder);
        EXPECT_EQ(fx.dm.mappen().Get_GelezenMap(soort), verwacht) << int(soort);
        EXPECT_TRUE(QFileInfo(verwacht).isDir()) << int(soort);
    }
}

TEST(DMMappen, EmptyMessageRootWarnsAndStopsInsteadOfUsingTheFileSystemRoot)
{
    struct Geval {
        const char *kolom;
        const char *waarde;
        std::function<QString(Mappen &)> getter;
        QString melding;
        // Where the folder would land if an empty root were simply joined with a slash: "" and
        // ORDERS/ would become /ORDERS/ on the real disk.
        const char *nietOpRoot;
    };
    // Three spaces count as empty too, but the message shows the value as it was typed, so the
    // spaces stand between its brackets.
    const Geval gevallen[] = {
        {"DIR1", "", &Mappen::Get_MapVerzondenEAB, geenUitgaand.arg(QString()), "/Verzonden"},
        {"DIR1", "   ", &Mappen::Get_MapNietVerzonden, geenUitgaand.arg(QStringLiteral("   ")), "/Verzonden"},
        {"DIR3", "", &Mappen::Get_MapOrders, geenOpgehaald.arg(QString()), "/ORDERS"},
        {"DIR3", "", [](Mappen &m) { return m.Get_GelezenMap(TBestandsType::btAperak); }, geenOpgehaald.arg(QString()), "/Gelezen"},
    };
    MapOmgeving mappen;
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        zet(fx, g.kolom, QString::fromLatin1(g.waarde));
        fx.dialogs.clear();
        // False means the getter stopped the action, so its caller gets no path to go on with. The
        // warning is counted per row, which is why the dialogs are cleared first.
        EXPECT_FALSE(platform::voerBewaaktUit([&] { g.getter(fx.dm.mappen()); })) << g.kolom;
        EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{g.melding}) << g.kolom;
        EXPECT_FALSE(QFileInfo::exists(QLatin1String(g.nietOpRoot))) << g.kolom;
    }
}

TEST(DMMappen, DocumentFoldersNextToTheProgramOrPerUserWhenItIsReadOnly)
{
    // The three overview getters have to agree on one folder, Overzichten.
    const std::pair<const char *, std::function<QString(Mappen &)>> getters[] = {
        {"Facturen", &Mappen::Get_MapFacturen},
        {"Overzichten", &Mappen::Get_MapOverzichten},
        {"Overzichten", &Mappen::Get_MapOverzichtenAangemaakt},
        {"Overzichten", &Mappen::Get_MapOverzichtenAangemaakt2},
    };
    MapOmgeving mappen;
    testsupport::TestDM fx;
    EXPECT_EQ(fx.dm.mappen().Get_ProgrammaMap(), mappen.pad(QStringLiteral("Programma/")));
    for (const auto &[naam, getter] : getters) {
        const QString verwacht = mappen.pad(QStringLiteral("Programma/%1/").arg(QLatin1String(naam)));
        EXPECT_EQ(getter(fx.dm.mappen()), verwacht) << naam;
        EXPECT_TRUE(QFileInfo(verwacht).isDir()) << naam;
    }

    // A program folder nobody can write into.
    ProgrammaMap = mappen.onmogelijk(QStringLiteral("Programma/"));
    for (const auto &[naam, getter] : getters) {
        const QString verwacht = mappen.perGebruiker(QLatin1String(naam)) + QLatin1Char('/');
        // Stops the test before the getter makes anything, should the user's folder lie outside
        // the temporary one; otherwise the run would leave folders in the real user's data.
        ASSERT_TRUE(verwacht.startsWith(mappen.pad(QStringLiteral("gebruiker/"))));
        EXPECT_EQ(getter(fx.dm.mappen()), verwacht) << naam;
        EXPECT_TRUE(QFileInfo(verwacht).isDir()) << naam;
    }
    // Moving to the user's folder happens without a word.
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

TEST(DMMappen, PhotoFolder)
{
    MapOmgeving mappen;
    testsupport::TestDM fx;

    // Only spaces count as not filled in: the photo book next to the program is used, without a
    // warning.
    zet(fx, "DIR2", QStringLiteral("   "));
    EXPECT_EQ(fx.dm.mappen().Get_FotoMap(), mappen.pad(QStringLiteral("Programma/Fotoboek/")));

    zet(fx, "DIR2", mappen.pad(QStringLiteral("Fotos")));
    EXPECT_EQ(fx.dm.mappen().Get_FotoMap(), mappen.pad(QStringLiteral("Fotos/")));
    EXPECT_TRUE(QFileInfo(mappen.pad(QStringLiteral("Fotos"))).isDir());
    EXPECT_TRUE(fx.dialogs.questions().empty());

    // A folder that cannot be made is still returned, after the warning.
    const QString onmogelijk = mappen.onmogelijk(QStringLiteral("Fotos"));
    zet(fx, "DIR2", onmogelijk);
    EXPECT_EQ(fx.dm.mappen().Get_FotoMap(), onmogelijk + QLatin1Char('/'));
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{fotoboekDie});

    // The photo book, when neither the program folder nor the user's folder takes it.
    fx.dialogs.clear();
    zet(fx, "DIR2", QString());
    ProgrammaMap = mappen.onmogelijk(QStringLiteral("Programma/"));
    // With the program folder and the user's folder both below a plain file, no place is left for
    // the photo book. Only the warning is checked here, not the returned path.
    qputenv("XDG_DATA_HOME", mappen.onmogelijk(QStringLiteral("gebruiker")).toUtf8());
    fx.dm.mappen().Get_FotoMap();
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{fotoboekDie});
}

TEST(DMMappen, NewPhotosFolderTakesTheFirstExistingCandidate)
{
    struct Geval {
        const char *naam;
        bool dir4, laatst, dir2; // which of the three folders exist
        const char *verwacht;
    };
    // verwacht is relative to the temporary folder. The order is DIR4, then the last opened
    // folder, then DIR2, then the photo book next to the program.
    const Geval gevallen[] = {
        {"DIR4 first", true, true, true, "dir4/"},
        {"DIR4 missing", false, true, true, "laatst/"},
        {"DIR4 and last missing", false, false, true, "dir2/"},
        {"none exists", false, false, false, "Programma/Fotoboek/"},
    };
    for (const Geval &g : gevallen) {
        // A new environment for each row, as a folder left by an earlier row would count as an
        // existing candidate in the next.
        MapOmgeving mappen;
        testsupport::TestDM fx;
        const std::tuple<const char *, const char *, bool> kandidaten[] = {
            {"DIR4", "dir4", g.dir4}, {"dir_NieuweFotos_LaatsGeopend", "laatst", g.laatst}, {"DIR2", "dir2", g.dir2}};
        // All three columns are filled in every row and only the folders on disk differ, so the
        // choice can't come from an empty column.
        for (const auto &[kolom, map, bestaat] : kandidaten) {
            if (bestaat)
                QDir().mkpath(mappen.pad(QLatin1String(map)));
            zet(fx, kolom, mappen.pad(QLatin1String(map)));
        }
        EXPECT_EQ(fx.dm.mappen().Get_NieuweFotosMap(), mappen.pad(QLatin1String(g.verwacht))) << g.naam;
        // A candidate that does not exist is skipped, not made.
        EXPECT_EQ(QFileInfo::exists(mappen.pad(QStringLiteral("dir4"))), g.dir4) << g.naam;
        EXPECT_TRUE(fx.dialogs.questions().empty()) << g.naam;
    }

    MapOmgeving mappen;
    testsupport::TestDM fx;
    // Now the last resort fails as well, and the warning comes in the wording of this getter.
    ProgrammaMap = mappen.onmogelijk(QStringLiteral("Programma/"));
    qputenv("XDG_DATA_HOME", mappen.onmogelijk(QStringLiteral("gebruiker")).toUtf8());
    fx.dm.mappen().Get_NieuweFotosMap();
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{fotoboekDoe});
}

TEST(DMMappen, SettingsRowOpeningChecksTheMessageRoots)
{
    MapOmgeving mappen;
    const QString onmogelijk = mappen.onmogelijk(QStringLiteral("uit"));
    struct Geval {
        const char *naam;
        QString dir1, dir3;
        QStringList meldingen;
    };
    // The messages are compared in order: with both roots unusable the one for DIR1 comes before
    // the one for DIR3.
    const Geval gevallen[] = {
        {"missing folders are made", mappen.pad(QStringLiteral("nieuw/uit")), mappen.pad(QStringLiteral("nieuw/in")), {}},
        {"empty DIR3", mappen.pad(QStringLiteral("nieuw/uit")), QStringLiteral(""), {geenOpgehaald.arg(QString())}},
        {"both unusable", onmogelijk, QStringLiteral(""), {geenUitgaand.arg(onmogelijk), geenOpgehaald.arg(QString())}},
    };
    for (const Geval &g : gevallen) {
        // The check runs while the data module opens the settings row, so the values must be in
        // the database before TestDM is made; the helper zet, which needs an open fixture, would
        // be too late. Within this loop the query of the same name hides it.
        testsupport::TestDatabase db;
        // Stored as '' (not NULL), so the fixture leaves them as they are.
        QSqlQuery zet(db.connection());
        zet.prepare(QStringLiteral("update ALGINST set DIR1 = ?, DIR3 = ?"));
        zet.addBindValue(g.dir1);
        zet.addBindValue(g.dir3);
        ASSERT_TRUE(zet.exec());
        testsupport::TestDM fx(db); // start-up goes on in every case
        EXPECT_TRUE(fx.dm.cdsAlginst->active()) << g.naam;
        EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), g.meldingen) << g.naam;
        if (g.meldingen.isEmpty()) {
            EXPECT_TRUE(QFileInfo(g.dir1).isDir()) << g.naam;
            EXPECT_TRUE(QFileInfo(g.dir3).isDir()) << g.naam;
        }
    }
}

TEST(DMMappen, AWarningReachesTheAnswererTheFoldersWereGivenNotTheInstalledOne)
{
    testsupport::TestDM fx; // its answerer is the installed one
    // A photo folder that cannot be made is told and the action goes on.
    zet(fx, "DIR2", QStringLiteral("/proc/tulvermark-geen-map/"));
    // Made directly and not through install(), so the fixture's answerer stays the installed one.
    ScriptedDialogs eigen;
    // A second Mappen on the same settings row, differing from the fixture's own in its answerer.
    // Nobody can make a folder in /proc, not even root, so the warning is certain on Linux.
    Mappen mappen(*fx.dm.cdsAlginst, eigen);
    EXPECT_EQ(mappen.Get_FotoMap(), QStringLiteral("/proc/tulvermark-geen-map/"));
    EXPECT_EQ(eigen.texts(ScriptedDialogs::Kind::Warning).size(), 1);
    EXPECT_TRUE(eigen.texts(ScriptedDialogs::Kind::Warning).value(0).startsWith(QStringLiteral("Let op: De map voor de beeldbank-foto's")));
    // An empty list here shows that the warning went through the reference handed to the
    // constructor and was not told twice.
    EXPECT_TRUE(fx.dialogs.questions().empty());
}
