#include "core/settings/datafolders.h"
#include "platform/database/firebird.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

struct IniCase {
    const char *content; // nullptr: no data-folder file
    const char *dataMap;
    const char *vbnDataMap;
    bool uitIni;
};

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(DataFolders, IniFileLines)
{
    const IniCase cases[] = {
        {nullptr, "/prog/Data/", "/prog/Data/", false},
        {"", "/prog/Data/", "/prog/Data/", false},               // empty file counts as absent
        {"\n/vbn\n", "/prog/Data/", "/prog/Data/", false},       // so does an empty first line
        {"/data", "/data/", "/data/", true},
        {"/data/\n", "/data/", "/data/", true},
        {"/data\r\n/vbn\r\n", "/data/", "/vbn/", true},           // CR is not part of the path
        {"/data\r/vbn", "/data/", "/vbn/", true},
        {"/data\n/vbn\n/other\n", "/data/", "/data/", true},      // three lines: VBN folder is line 1
        {"/data\n\n", "/data/", "/data/", true},                  // an empty second line names no folder
        {"/data\n/vbn\n\n", "/data/", "/vbn/", true},             // blank lines at the end are no lines
        {"/data\n/vbn\n  \r\n\n", "/data/", "/vbn/", true},
        {"/data\n\n/vbn\n", "/data/", "/data/", true},            // a blank line in between still counts
        {" /data \n/vbn\t\n", "/data/", "/vbn/", true},           // blanks around a folder are dropped
        {"  \n/vbn\n", "/prog/Data/", "/prog/Data/", false},     // a blank first line counts as absent
        {"data\n../vbn\n", "/prog/data/", "/up/vbn/", true},      // relative: from the program folder
        {"server:/srv/data\nserver/3051:/srv/vbn/", "server:/srv/data/", "server/3051:/srv/vbn/", true},
    };
    for (const IniCase &c : cases) {
        QTemporaryDir prog;
        if (c.content)
            writeFile(prog.filePath(QStringLiteral("Tulvermark_DB.ini")), c.content);
        EXPECT_EQ(BepaalDataMappen(prog.path()), QString());
        // "/prog/" stands for the program folder, "/up/" for the folder above it.
        const auto verwacht = [&prog](const char *map) {
            return QString::fromUtf8(map)
                .replace(QStringLiteral("/prog/"), prog.path() + QLatin1Char('/'))
                .replace(QStringLiteral("/up/"), QFileInfo(prog.path()).path() + QLatin1Char('/'));
        };
        const QString expectedData = verwacht(c.dataMap);
        const QString expectedVbn = verwacht(c.vbnDataMap);
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        EXPECT_EQ(ProgrammaMap, prog.path() + QLatin1Char('/'));
        EXPECT_EQ(DataMap.tekst(), expectedData);
        EXPECT_EQ(VBNDataMap.tekst(), expectedVbn);
        EXPECT_EQ(DataMapUitIni, c.uitIni);
    }
}

TEST(DataFolders, LegacyDatabaseIsRenamedOnlyWithoutIniFile)
{
    QTemporaryDir dir;
    const QString map = dir.path() + QLatin1Char('/');
    const DataLocatie plek(map);
    writeFile(map + QStringLiteral("QXData.gdb"), "old");

    // From the ini file: the current name, nothing moved.
    EXPECT_EQ(databasePadIn(plek, QStringLiteral("QXData.fdb"), QStringLiteral("QXData.gdb"), true),
              map + QStringLiteral("QXData.fdb"));
    EXPECT_TRUE(QFile::exists(map + QStringLiteral("QXData.gdb")));

    // Without it: moved once, found under the new name afterwards.
    EXPECT_EQ(databasePadIn(plek, QStringLiteral("QXData.fdb"), QStringLiteral("QXData.gdb"), false),
              map + QStringLiteral("QXData.fdb"));
    EXPECT_FALSE(QFile::exists(map + QStringLiteral("QXData.gdb")));
    EXPECT_TRUE(QFile::exists(map + QStringLiteral("QXData.fdb")));
    EXPECT_EQ(databasePadIn(plek, QStringLiteral("QXData.fdb"), QStringLiteral("QXData.gdb"), false),
              map + QStringLiteral("QXData.fdb"));

    // Neither file: no path.
    EXPECT_EQ(databasePadIn(plek, QStringLiteral("QX_VBN.fdb"), QStringLiteral("QX_VBN.gdb"), false), QString());
}

// A data folder on a server names its databases through the server and is
// never a folder of this machine: what each workstation writes goes to a
// folder of its own, and no file of the server is looked for or moved here.
TEST(DataFolders, AServersFolderNamesDatabasesButIsNoLocalFolder)
{
    struct Geval {
        const char *regel;
        const char *database;  // the name QXData.fdb gets
        const char *lokaal;    // lokaleMap()
        const char *opServer;  // serverMap()
    };
    const Geval gevallen[] = {
        {"/data", "/data/QXData.fdb", "/data/", "/data/"},
        {"server:/srv/data", "server:/srv/data/QXData.fdb", "", "/srv/data/"},
        {"server/3051:/srv/data/", "server/3051:/srv/data/QXData.fdb", "", "/srv/data/"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.regel);
        const DataLocatie plek(QString::fromUtf8(g.regel));
        EXPECT_EQ(plek.database(QStringLiteral("QXData.fdb")), QString::fromUtf8(g.database));
        EXPECT_EQ(plek.lokaleMap(), QString::fromUtf8(g.lokaal));
        EXPECT_EQ(plek.serverMap(), QString::fromUtf8(g.opServer));
        // The database on a server is named, not looked for (no rename of a legacy file here).
        EXPECT_EQ(databasePadIn(plek, QStringLiteral("QXData.fdb"), QStringLiteral("QXData.gdb"), false),
                  plek.opServer() ? QString::fromUtf8(g.database) : QString());
        // This workstation's folder is always one of this machine.
        const QString lokaal = LokaleMapVoor(plek);
        EXPECT_FALSE(platform::isServerPath(lokaal)) << lokaal.toStdString();
        EXPECT_TRUE(lokaal.endsWith(QLatin1Char('/')));
        if (!plek.opServer()) {
            EXPECT_EQ(lokaal, plek.lokaleMap());
        }
    }

    QTemporaryDir prog;
    writeFile(prog.filePath(QStringLiteral("Tulvermark_DB.ini")), "server/3051:/srv/data\n");
    EXPECT_EQ(BepaalDataMappen(prog.path()), QString());
    EXPECT_TRUE(DataMap.opServer());
    EXPECT_EQ(LokaleMap, LokaleMapVoor(DataMap));
    EXPECT_EQ(Get_DatabasePad(), QStringLiteral("server/3051:/srv/data/QXData.fdb"));
}

// A data-folder file of random bytes, or with a line of a megabyte, names no
// folder: start-up names the file and why, instead of looking for the
// databases in a folder made of its bytes.
TEST(DataFolders, ABrokenIniFileIsNamedAsSuch)
{
    QByteArray willekeurig;
    for (int i = 0; i < 4096; ++i)
        willekeurig.append(char((i * 7919 + 13) % 256));
    const struct {
        const char *naam;
        QByteArray inhoud;
        const char *reden;
    } gevallen[] = {
        {"willekeurige bytes", willekeurig, "bevat tekens die in geen mapnaam staan"},
        {"een regel van een megabyte", QByteArray(1 << 20, 'a'), "regel 1 is langer dan een mapnaam kan zijn"},
        {"een tweede regel van een megabyte", "/data\n" + QByteArray(1 << 20, 'v'), "regel 2 is langer dan een mapnaam kan zijn"},
        {"een NUL in de map", QByteArray("/data\0/x\n", 9), "regel 1 bevat tekens die in geen mapnaam staan"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir prog;
        const QString ini = prog.filePath(QStringLiteral("Tulvermark_DB.ini"));
        writeFile(ini, g.inhoud);
        const QString fout = BepaalDataMappen(prog.path());
        EXPECT_TRUE(fout.startsWith(QStringLiteral("Het bestand %1 is beschadigd: ").arg(ini))) << fout.toStdString();
        EXPECT_TRUE(fout.contains(QString::fromUtf8(g.reden))) << fout.toStdString();
        EXPECT_FALSE(fout.contains(QStringLiteral("VBN-database"))) << fout.toStdString();
    }
}
