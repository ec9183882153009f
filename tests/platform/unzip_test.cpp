/*
 * Builds small zip archives in temporary folders, unpacks them through TZip and checks what lands
 * on disk against what the object reports. The order is the same throughout: make the archive,
 * hand its path to setArchiveName(), set the public options, call Extract(), then read the
 * returned count and FailedCount(). Most tests go through one fixture struct that owns the folders
 * and the TZip; cases that must damage the archive, change the bound or move the target do those
 * steps by hand. Both the counts and the disk are checked, so an entry that is reported wrongly
 * shows up as well as one written wrongly.
 */
#include "platform/system/unzip.h"
#include "tests/support/files/volleschijf.h"
#include "tests/support/files/zipbouwer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::TZip;
using testsupport::ZipEntry;

namespace {

QByteArray lees(const QString &pad)
{
    QFile f(pad);
    // A file that can't be opened yields a marker text, so a missing file never compares equal to
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void schrijf(const QString &pad, const QByteArray &inhoud, const QDateTime &tijd)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    // The buffered bytes must reach the file before the time is set; a write on closing would move
    // the modification time to now.
    f.flush();
    f.setFileTime(tijd, QFileDevice::FileModificationTime);
}

// werk must stay the first member: the initialisers of doel and archief call it. The archive sits
// beside doel, not in it, so a listing of doel shows only what was put or unpacked there.
struct Uitpakken {
    QTemporaryDir werk;
    QString doel = werk.filePath(QStringLiteral("doel"));
    QString archief = werk.filePath(QStringLiteral("QX_VBN.zip"));
    TZip zip;
    int uitgepakt = 0;

    Uitpakken() { QDir().mkpath(doel); }
    void pak(const std::vector<ZipEntry> &entries, int opties)
    {
        testsupport::MaakZip(archief, entries);
        zip.setArchiveName(archief);
        zip.ExtractFolder = doel;
        zip.ExtractOptions = opties;
        uitgepakt = zip.Extract();
    }
    QString inDoel(const char *naam) const { return doel + QLatin1Char('/') + QLatin1String(naam); }
};

} // namespace

TEST(Unzip, FoldersAreRecreatedOnlyWithOption16)
{
    struct Geval {
        int opties;
        const char *verwacht; // where "sub/b.txt" lands
        const char *nietDaar;
    };
    // With MappenHerstellen the stored path is kept; without it only the file name is, so
    // sub/diep/b.txt becomes b.txt directly in the target.
    for (const Geval &g : {Geval{TZip::AlleenOudereVervangen | TZip::MappenHerstellen, "sub/diep/b.txt", "b.txt"},
                           Geval{TZip::AlleenOudereVervangen, "b.txt", "sub/diep/b.txt"}}) {
        SCOPED_TRACE(g.opties);
        Uitpakken u;
        u.pak({{QStringLiteral("a.txt"), "eerste"},
               {QStringLiteral("sub/"), {}, {}, ZipEntry::Soort::Map},
               {QStringLiteral("sub/diep/b.txt"), "tweede"}},
              g.opties);
        // Three entries go in but two come out: the folder entry counts neither as extracted nor
        // as failed.
        EXPECT_EQ(u.uitgepakt, 2);
        EXPECT_EQ(u.zip.FailedCount(), 0);
        EXPECT_EQ(lees(u.inDoel("a.txt")), "eerste");
        EXPECT_EQ(lees(u.inDoel(g.verwacht)), "tweede");
        EXPECT_FALSE(QFileInfo::exists(u.inDoel(g.nietDaar)));
    }
}

TEST(Unzip, EntriesThatLeaveTheTargetFolderAreRefusedAndCounted)
{
    Uitpakken u;
    const QString buiten = u.werk.filePath(QStringLiteral("buiten"));
    QDir().mkpath(buiten);
    // A link already in the target folder that points outside it.
    ASSERT_TRUE(QFile::link(buiten, u.inDoel("uitweg")));
    const QString absoluut = u.werk.filePath(QStringLiteral("absoluut.txt"));
    // Eight entries, of which only goed.txt may pass. The other seven cover climbing with "..",
    // climbing from inside a subfolder, a backslash separator, an absolute path, a drive letter, a
    // path through an existing link, and an entry that is itself a link.
    u.pak({{QStringLiteral("../ontsnapt.txt"), "x"},
           {QStringLiteral("sub/../../ontsnapt2.txt"), "x"},
           {QStringLiteral("..\\ontsnapt3.txt"), "x"},
           {absoluut, "x"},
           {QStringLiteral("C:/Windows/ontsnapt4.txt"), "x"},
           {QStringLiteral("uitweg/via-link.txt"), "x"},
           {QStringLiteral("link"), u.werk.path().toUtf8(), {}, ZipEntry::Soort::SymbolischeLink},
           {QStringLiteral("goed.txt"), "goed"}},
          TZip::AlleenOudereVervangen | TZip::MappenHerstellen);
    EXPECT_EQ(u.uitgepakt, 1);
    EXPECT_EQ(u.zip.FailedCount(), 7);
    EXPECT_EQ(lees(u.inDoel("goed.txt")), "goed");
    EXPECT_FALSE(QFileInfo::exists(u.inDoel("link")));
    EXPECT_FALSE(QFileInfo::exists(absoluut));
    // werk is the parent of doel, so a file that climbed one level would turn up here. The archive
    // itself lives here too and is taken off the list first.
    QStringList buitenDoel = QDir(u.werk.path()).entryList(QDir::Files);
    buitenDoel.removeAll(QStringLiteral("QX_VBN.zip"));
    EXPECT_TRUE(buitenDoel.isEmpty()) << buitenDoel.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(QDir(buiten).entryList(QDir::Files).isEmpty());
}

TEST(Unzip, DamagedEntryCountsAsFailedAndLeavesNoFile)
{
    Uitpakken u;
    const QByteArray data = QByteArray("codelijst ").repeated(200);
    // pak() is not used because the damage has to be done after the archive is written and before
    // TZip opens it.
    testsupport::MaakZip(u.archief, {{QStringLiteral("goed.txt"), "goed"}, {QStringLiteral("QX_VBN.fdb"), data}});
    testsupport::BeschadigEntry(u.archief, data);
    u.zip.setArchiveName(u.archief);
    u.zip.ExtractFolder = u.doel;
    u.zip.ExtractOptions = TZip::AlleenOudereVervangen | TZip::MappenHerstellen;
    EXPECT_EQ(u.zip.Extract(), 1);
    EXPECT_EQ(u.zip.FailedCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(u.inDoel("QX_VBN.fdb")));
    // Listing the folder also catches a partial file left under another name, which the check on
    // QX_VBN.fdb would miss.
    EXPECT_EQ(QDir(u.doel).entryList(QDir::Files), QStringList{QStringLiteral("goed.txt")});
}

TEST(Unzip, ReplaceOnlyWhenOlderKeepsNewerFiles)
{
    // Ten days back leaves room to shift five days either way without reaching the future, and
    // whole days drown any rounding of times in the zip.
    const QDateTime archiefTijd = QDateTime::currentDateTime().addDays(-10);
    struct Geval {
        int opties;
        int dagenVerschil; // of the existing file against the archived one
        QByteArray blijft;
    };
    // At -5 the existing file is 15 days old against 10 in the archive, so it is replaced. At +5
    // it is 5 days old and stays, unless the options are 0, when its age doesn't matter.
    for (const Geval &g : {Geval{TZip::AlleenOudereVervangen, -5, "nieuw"}, Geval{TZip::AlleenOudereVervangen, 5, "eigen"},
                           Geval{0, 5, "nieuw"}}) {
        SCOPED_TRACE(g.dagenVerschil);
        Uitpakken u;
        schrijf(u.inDoel("QX_VBN.fdb"), "eigen", archiefTijd.addDays(g.dagenVerschil));
        u.pak({{QStringLiteral("QX_VBN.fdb"), "nieuw", archiefTijd}}, g.opties);
        EXPECT_EQ(lees(u.inDoel("QX_VBN.fdb")), g.blijft);
        // A file kept because it is newer is skipped, not failed: both counts are then 0.
        EXPECT_EQ(u.uitgepakt, g.blijft == "nieuw" ? 1 : 0);
        EXPECT_EQ(u.zip.FailedCount(), 0);
    }
}

TEST(Unzip, NoZipFileRaisesAndAMissingArchiveHasNoEntries)
{
    QTemporaryDir werk;
    const QString geenZip = werk.filePath(QStringLiteral("QX_VBN.zip"));
    QFile f(geenZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dit is geen zip-archief, maar tekst");
    f.close();
    TZip zip;
    EXPECT_THROW(zip.setArchiveName(geenZip), platform::ZipException);

    // The same object is used again after the exception. A missing archive, unlike a file that
    // isn't a zip, raises nothing and acts as an empty one.
    zip.setArchiveName(werk.filePath(QStringLiteral("ontbreekt.zip")));
    EXPECT_EQ(zip.aantalEntries(), 0);
    EXPECT_EQ(zip.Extract(), 0);
    EXPECT_FALSE(QFileInfo::exists(werk.filePath(QStringLiteral("ontbreekt.zip"))));
}

// An archive of a few kilobytes that unpacks to far more than it may (a zip
// bomb, packed as a sender packs it) is refused before anything is written;
// a full disk stops the extraction with "schijf vol" and leaves no half file,
// and once there is room the same archive unpacks.
TEST(Unzip, WhatAnArchiveUnpacksToIsBoundedAndAFullDiskIsToldAsSuch)
{
    const qint64 mb = 1024 * 1024;
    const auto nullen = [](qint64 n) { return QByteArray(qsizetype(n), '\0'); };
    const auto gepakt = [](const QString &naam, const QByteArray &inhoud) {
        return ZipEntry(naam, inhoud, {}, ZipEntry::Soort::Bestand, true);
    };
    struct Geval {
        const char *naam;
        std::vector<ZipEntry> entries;
        qint64 grens;
        bool volleSchijf;
        bool geweigerd; // ZipException: more than the bound
    };
    // The bound holds for the sum of the entries: 3 + 3 = 6 MB is refused at 4 MB though each
    // entry alone would fit.
    const Geval gevallen[] = {
        {"one entry past the bound", {gepakt(QStringLiteral("QX_VBN.fdb"), nullen(12 * mb))}, 4 * mb, false, true},
        {"entries together past the bound",
         {gepakt(QStringLiteral("a.fdb"), nullen(3 * mb)), gepakt(QStringLiteral("b.fdb"), nullen(3 * mb))}, 4 * mb, false, true},
        {"within the bound", {gepakt(QStringLiteral("QX_VBN.fdb"), nullen(3 * mb))}, 4 * mb, false, false},
        {"a full disk", {gepakt(QStringLiteral("lees mij.txt"), "x"), gepakt(QStringLiteral("QX_VBN.fdb"), nullen(300 * 1024))},
         TZip().MaxUitgepakt, true, false},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Declared before the fixture so that it is destroyed after it, while the target folder is
        // on this disk.
        std::optional<testsupport::VolleSchijf> schijf;
        // emplace() runs only for the full disk case, so schijf stays empty in the others. The
        // skip leaves the whole test, which is why that case comes last.
        if (g.volleSchijf && !schijf.emplace().nietBeschikbaar().isEmpty())
            GTEST_SKIP() << schijf->nietBeschikbaar().toStdString();
        Uitpakken u;
        if (schijf) {
            u.doel = schijf->map(QStringLiteral("doel"));
            ASSERT_TRUE(QDir().mkpath(u.doel));
        }
        testsupport::MaakZip(u.archief, g.entries);
        // Shows the zeros really were compressed: the archive stays under 1 MB, so a refusal can
        // only come from the unpacked size.
        ASSERT_LT(QFileInfo(u.archief).size(), mb);
        u.zip.setArchiveName(u.archief);
        u.zip.ExtractFolder = u.doel;
        u.zip.MaxUitgepakt = g.grens;
        if (g.geweigerd) {
            try {
                u.zip.Extract();
                ADD_FAILURE() << "unpacked past the bound";
            } catch (const platform::ZipException &fout) {
                EXPECT_TRUE(QString::fromUtf8(fout.what()).contains(QStringLiteral("pakt uit tot meer dan 4 MB"))) << fout.what();
            }
            // Hidden entries are included so that a temporary file or an empty folder would be
            // noticed too.
            EXPECT_TRUE(QDir(u.doel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
            continue;
        }
        // Unlike passing the bound, a full disk doesn't throw: Extract() returns, and SchijfVol(),
        // FoutReden() and FailedCount() tell what happened.
        const int uitgepakt = u.zip.Extract();
        EXPECT_EQ(u.zip.SchijfVol(), g.volleSchijf);
        if (!g.volleSchijf) {
            EXPECT_EQ(uitgepakt, int(g.entries.size()));
            EXPECT_EQ(QFileInfo(u.doel + QStringLiteral("/QX_VBN.fdb")).size(), 3 * mb);
            continue;
        }
        EXPECT_TRUE(u.zip.FoutReden().contains(QStringLiteral("schijf vol"))) << u.zip.FoutReden().toStdString();
        EXPECT_GT(u.zip.FailedCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(u.doel + QStringLiteral("QX_VBN.fdb")));
        // Must be asked before ruimOp() changes what is on the disk.
        EXPECT_TRUE(schijf->achtergelaten().isEmpty()) << schijf->achtergelaten().join(u',').toStdString();
        schijf->ruimOp();
        // Run again on the same object without setting the archive anew, so the outcome of the
        // first run must not linger: both entries count and SchijfVol() is false again.
        EXPECT_EQ(u.zip.Extract(), int(g.entries.size()));
        EXPECT_FALSE(u.zip.SchijfVol());
        EXPECT_EQ(QFileInfo(u.doel + QStringLiteral("QX_VBN.fdb")).size(), 300 * 1024);
    }
}
