// File copy, move and delete on real temporary folders: the yes/no results,
// the unique-name rule, missing sources and folders, moves onto existing
// names and onto the file itself, moves between file systems, and old files
// that survive a failed copy.
#include "core/helpers/bestanden.h"
#include "tests/support/files/anderbestandssysteem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Two different contents, so reading a file afterwards shows whether the new or the old one
// survived.
const QByteArray bronInhoud = "nieuw bestand";
const QByteArray oudeInhoud = "oud doel";

// Overwrites an existing file but creates no folders. A failing ASSERT only leaves this helper;
// the calling test runs on.
void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pad.toStdString();
    f.write(inhoud);
}

// The text for a file that cannot be opened differs from every content used here, so a missing
// file is not mistaken for an empty one.
QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ontbreekt)");
}

// Also true for a folder; tests that must tell the two apart ask QFileInfo::isDir().
bool bestaat(const QString &pad)
{
    return QFileInfo::exists(pad);
}

// Gives each test its own temporary folder, which is removed with its contents when the fixture is
// destroyed.
class Bestanden : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only builds the path; nothing is created.
    QString pad(const QString &naam) const { return dir.filePath(naam); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Bestanden, KopierenVolgensDeVlaggen)
{
    struct Geval {
        const char *naam;
        bool bronBestaat;
        bool doelBestaat;
        bool overschrijven;
        bool resultaat;
        const char *doelNa; // nullptr: no target afterwards
    };
    // An existing target without overwrite is left as it is and still counts as success, so true
    // does not mean that the target holds the source's content. Moving answers false in the same
    // situation. A missing source always gives false and leaves an old target alone, even with
    // overwrite.
    const Geval gevallen[] = {
        {"nieuw doel", true, false, false, true, "nieuw bestand"},
        {"nieuw doel, overschrijven", true, false, true, true, "nieuw bestand"},
        {"bestaand doel blijft", true, true, false, true, "oud doel"},
        {"bestaand doel vervangen", true, true, true, true, "nieuw bestand"},
        {"geen bron", false, false, true, false, nullptr},
        {"geen bron, doel blijft", false, true, true, false, "oud doel"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new folder for each case, so no file of an earlier row can decide the result.
        QTemporaryDir map;
        const QString bron = map.filePath(QStringLiteral("bron.edi"));
        const QString doel = map.filePath(QStringLiteral("doel.edi"));
        if (g.bronBestaat)
            schrijf(bron, bronInhoud);
        if (g.doelBestaat)
            schrijf(doel, oudeInhoud);
        EXPECT_EQ(BestandKopieren(bron, doel, g.overschrijven), g.resultaat);
        EXPECT_EQ(bestaat(doel), g.doelNa != nullptr);
        if (g.doelNa) {
            EXPECT_EQ(lees(doel), QByteArray(g.doelNa));
        }
        // Copying must leave the source as it was, whatever the flags.
        if (g.bronBestaat) {
            EXPECT_EQ(lees(bron), bronInhoud);
        }
    }
}

TEST_F(Bestanden, KopierenNaarOntbrekendeMapMislukt)
{
    schrijf(pad(QStringLiteral("a.txt")), bronInhoud);
    // Copying does not create the target folder. BestandVerplaatsenUniek does.
    EXPECT_FALSE(BestandKopieren(pad(QStringLiteral("a.txt")), pad(QStringLiteral("nergens/a.txt")), true));
    EXPECT_FALSE(bestaat(pad(QStringLiteral("nergens"))));
}

TEST_F(Bestanden, KopierenOpZichZelfLaatHetBestandHeel)
{
    const QString a = pad(QStringLiteral("a.txt"));
    schrijf(a, bronInhoud);
    EXPECT_TRUE(BestandKopieren(a, a, true));
    // The same file under a different spelling: comparing the two path texts would not recognise
    // it. With overwrite on, clearing the target first would destroy the only copy.
    EXPECT_TRUE(BestandKopieren(a, dir.path() + QStringLiteral("/./a.txt"), true));
    EXPECT_EQ(lees(a), bronInhoud);
}

TEST_F(Bestanden, MisluktKopierenBehoudtOudDoelEnMeldtFout)
{
    // A file that opens but cannot be read.
    const QString onleesbaar = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(onleesbaar).isFile())
        GTEST_SKIP() << "no /proc on this system";
    const QString doel = pad(QStringLiteral("doel.txt"));
    schrijf(doel, oudeInhoud);
    // The failure comes only during reading, after the source was opened. The old target must
    // therefore not be replaced before the new content is complete.
    EXPECT_FALSE(BestandKopieren(onleesbaar, doel, true));
    EXPECT_EQ(lees(doel), oudeInhoud);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doel.txt")}); // no temp file left
}

TEST_F(Bestanden, KopieHoudtWijzigingstijd)
{
    const QString bron = pad(QStringLiteral("bron.txt"));
    schrijf(bron, bronInhoud);
    // A moment long past, so a copy that simply got the current time cannot match.
    const QDateTime tijd(QDate(2023, 4, 5), QTime(6, 7, 8));
    {
        // The file must be open for setFileTime. The block closes it again before the copy is
        // made.
        QFile f(bron);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tijd, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(BestandKopieren(bron, pad(QStringLiteral("kopie.txt")), false));
    EXPECT_EQ(QFileInfo(pad(QStringLiteral("kopie.txt"))).lastModified(), tijd);
}

TEST_F(Bestanden, VerplaatsenVolgensDeVlaggen)
{
    struct Geval {
        const char *naam;
        bool bronBestaat;
        bool doelBestaat;
        bool overschrijven;
        bool resultaat;
        bool bronNa;
        const char *doelNa;
    };
    // A taken name without overwrite is refused and both files stay. With a missing source the
    // overwrite flag must not cost the old target its content, so the target may not be removed
    // before the source is known to exist.
    const Geval gevallen[] = {
        {"naar nieuwe naam", true, false, false, true, false, "nieuw bestand"},
        {"naar nieuwe naam, overschrijven", true, false, true, true, false, "nieuw bestand"},
        {"op bestaande naam zonder overschrijven", true, true, false, false, true, "oud doel"},
        {"op bestaande naam met overschrijven", true, true, true, true, false, "nieuw bestand"},
        {"ontbrekende bron laat doel met rust", false, true, true, false, false, "oud doel"},
        {"ontbrekende bron, geen doel", false, false, false, false, false, nullptr},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        const QString bron = map.filePath(QStringLiteral("QX_RSP_12.edi"));
        const QString doel = map.filePath(QStringLiteral("QX_RSP_12.edi.qxo"));
        if (g.bronBestaat)
            schrijf(bron, bronInhoud);
        if (g.doelBestaat)
            schrijf(doel, oudeInhoud);
        EXPECT_EQ(BestandVerplaatsen(bron, doel, g.overschrijven), g.resultaat);
        // Checked apart from the result, because a move that fails must leave the source where it
        // was.
        EXPECT_EQ(bestaat(bron), g.bronNa);
        EXPECT_EQ(bestaat(doel), g.doelNa != nullptr);
        if (g.doelNa) {
            EXPECT_EQ(lees(doel), QByteArray(g.doelNa));
        }
    }
}

TEST_F(Bestanden, VerplaatsenNaarOntbrekendeMapBehoudtBron)
{
    const QString bron = pad(QStringLiteral("a.txt"));
    schrijf(bron, bronInhoud);
    // Two folder levels are missing and overwrite is on: the move fails rather than create them,
    // and the source stays.
    EXPECT_FALSE(BestandVerplaatsen(bron, pad(QStringLiteral("Verzonden/EKT/a.txt")), true));
    EXPECT_EQ(lees(bron), bronInhoud);
}

TEST_F(Bestanden, VerplaatsenOpZichZelfVerliestNiets)
{
    const QString a = pad(QStringLiteral("a.txt"));
    schrijf(a, bronInhoud);
    // Moving a file onto itself succeeds with either flag, although a taken name without overwrite
    // is otherwise refused. With overwrite, removing the target first would delete the file
    // itself.
    for (bool overschrijven : {false, true}) {
        EXPECT_TRUE(BestandVerplaatsen(a, a, overschrijven));
        EXPECT_EQ(lees(a), bronInhoud);
    }
}

TEST_F(Bestanden, VerplaatsenOpEenMapMislukt)
{
    const QString bron = pad(QStringLiteral("a.txt"));
    schrijf(bron, bronInhoud);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b")));
    // Overwrite applies to files only; a folder under the target name is not replaced.
    EXPECT_FALSE(BestandVerplaatsen(bron, pad(QStringLiteral("b")), true));
    EXPECT_EQ(lees(bron), bronInhoud);
}

TEST_F(Bestanden, VerplaatsenUniekVolgensDeVlaggen)
{
    struct Geval {
        const char *naam;
        bool doelBestaat;
        bool eenBestaat; // "a (1).txt" is already there
        bool overschrijven;
        bool uniekMaken;
        bool resultaat;
        const char *naamNa;  // the name handed back
        const char *oudDoel; // content of a.txt afterwards, nullptr: gone
    };
    // A free name is used as it is, whatever the flags. If it is taken, making it unique wins over
    // overwriting: with both flags the old a.txt disappears, yet the new file becomes a (1).txt.
    // If that is taken too, the count goes on to a (2).txt. With neither flag the move is refused.
    const Geval gevallen[] = {
        {"vrije naam", false, false, false, false, true, "a.txt", "nieuw bestand"},
        {"vrije naam blijft bij uniek maken", false, false, false, true, true, "a.txt", "nieuw bestand"},
        {"bezet zonder vlaggen", true, false, false, false, false, "a.txt", "oud doel"},
        {"bezet, uniek maken", true, false, false, true, true, "a (1).txt", "oud doel"},
        {"bezet, overschrijven", true, false, true, false, true, "a.txt", "nieuw bestand"},
        {"bezet, beide vlaggen", true, false, true, true, true, "a (1).txt", nullptr},
        {"bezet, (1) ook bezet", true, true, false, true, true, "a (2).txt", "oud doel"},
        {"bezet, (1) ook bezet, beide vlaggen", true, true, true, true, true, "a (2).txt", nullptr},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir bronMap;
        QTemporaryDir doelMap;
        const QString bron = bronMap.filePath(QStringLiteral("a.txt"));
        schrijf(bron, bronInhoud);
        if (g.doelBestaat)
            schrijf(doelMap.filePath(QStringLiteral("a.txt")), oudeInhoud);
        if (g.eenBestaat)
            schrijf(doelMap.filePath(QStringLiteral("a (1).txt")), "een");
        // Not const: the call writes the name it finally used back into this variable, and the
        // checks below rely on that.
        QString doel = doelMap.filePath(QStringLiteral("a.txt"));
        EXPECT_EQ(BestandVerplaatsenUniek(bron, doel, g.overschrijven, g.uniekMaken), g.resultaat);
        EXPECT_EQ(doel, doelMap.filePath(QString::fromUtf8(g.naamNa)));
        // The source is gone exactly when the call reports success.
        EXPECT_EQ(bestaat(bron), !g.resultaat);
        if (g.resultaat) {
            EXPECT_EQ(lees(doel), bronInhoud);
        }
        if (g.oudDoel) {
            EXPECT_EQ(lees(doelMap.filePath(QStringLiteral("a.txt"))), QByteArray(g.oudDoel));
        } else {
            EXPECT_FALSE(bestaat(doelMap.filePath(QStringLiteral("a.txt"))));
        }
        // A numbered file already there is skipped and never overwritten, not even with both flags
        // on.
        if (g.eenBestaat) {
            EXPECT_EQ(lees(doelMap.filePath(QStringLiteral("a (1).txt"))), QByteArray("een"));
        }
    }
}

TEST_F(Bestanden, VerplaatsenUniekMaaktDeMap)
{
    const QString bron = pad(QStringLiteral("upgrade.qxs"));
    schrijf(bron, bronInhoud);
    QString doel = pad(QStringLiteral("programma/scripts/upgrade.qxs"));
    const QString gevraagd = doel;
    // Both missing folder levels are created. The name stays as asked in spite of the unique flag,
    // because nothing stood there yet.
    EXPECT_TRUE(BestandVerplaatsenUniek(bron, doel, true, true));
    EXPECT_EQ(doel, gevraagd);
    EXPECT_EQ(lees(gevraagd), bronInhoud);
    EXPECT_FALSE(bestaat(bron));
}

TEST_F(Bestanden, VerplaatsenUniekZonderBron)
{
    QString doel = pad(QStringLiteral("a.txt"));
    schrijf(doel, oudeInhoud);
    const QString gevraagd = doel;
    // Both flags are on, which would normally clear the old a.txt. Without a source nothing may
    // happen: the old file stays, the name is not changed and no numbered file appears.
    EXPECT_FALSE(BestandVerplaatsenUniek(pad(QStringLiteral("weg.txt")), doel, true, true));
    EXPECT_EQ(doel, gevraagd);
    EXPECT_EQ(lees(doel), oudeInhoud);
    EXPECT_FALSE(bestaat(pad(QStringLiteral("a (1).txt"))));
}

TEST_F(Bestanden, VerplaatsenUniekOpEenMapKiestEenVrijeNaam)
{
    // A folder under the target name cannot be replaced: the file gets a free name.
    const QString bron = pad(QStringLiteral("bron/a.txt"));
    ASSERT_TRUE(QDir().mkpath(pad(QStringLiteral("bron"))));
    ASSERT_TRUE(QDir().mkpath(pad(QStringLiteral("doel/a.txt"))));
    schrijf(bron, bronInhoud);
    QString doel = pad(QStringLiteral("doel/a.txt"));
    // The unique flag is off, yet the file gets a number: overwriting was asked for but cannot be
    // done on a folder. The caller learns the new name only through doel.
    EXPECT_TRUE(BestandVerplaatsenUniek(bron, doel, true, false));
    EXPECT_EQ(doel, pad(QStringLiteral("doel/a (1).txt")));
    EXPECT_EQ(lees(doel), bronInhoud);
    EXPECT_TRUE(QFileInfo(pad(QStringLiteral("doel/a.txt"))).isDir());
}

TEST_F(Bestanden, VerplaatsenUniekOpZichZelf)
{
    const QString a = pad(QStringLiteral("a.txt"));
    schrijf(a, bronInhoud);

    QString doel = a;
    // Three flag combinations on one file, in an order that matters, since the last one moves it
    // away. Overwrite alone finds it in place and succeeds; without flags the name counts as
    // taken, by the file itself, and the call is refused.
    EXPECT_TRUE(BestandVerplaatsenUniek(a, doel, true, false)); // already in place
    EXPECT_EQ(doel, a);
    EXPECT_EQ(lees(a), bronInhoud);

    EXPECT_FALSE(BestandVerplaatsenUniek(a, doel, false, false));
    EXPECT_EQ(lees(a), bronInhoud);

    // With both flags the old target is normally removed, but here it is the source itself, so it
    // may only be renamed.
    EXPECT_TRUE(BestandVerplaatsenUniek(a, doel, true, true)); // renamed, never deleted
    EXPECT_EQ(doel, pad(QStringLiteral("a (1).txt")));
    EXPECT_EQ(lees(doel), bronInhoud);
    EXPECT_FALSE(bestaat(a));
}

TEST_F(Bestanden, VrijeBestandsnaam)
{
    // The number goes before the last extension only, so a.tar.gz becomes a.tar (1).gz. A dot at
    // the very start does not begin an extension: .profiel gets the number at its end.
    const struct {
        const char *doel;
        const char *vrij;
    } gevallen[] = {
        {"a.txt", "a (1).txt"},
        {"a", "a (1)"},
        {"a.tar.gz", "a.tar (1).gz"},
        {".profiel", ".profiel (1)"},
        {"QX RSP 7.edi", "QX RSP 7 (1).edi"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.doel);
        // None of these files exist, and still (1) is given: the function looks for a free name
        // beside the one passed in and does not check whether that name itself is free.
        EXPECT_EQ(VrijeBestandsnaam(pad(QString::fromUtf8(g.doel))), pad(QString::fromUtf8(g.vrij)));
    }
    schrijf(pad(QStringLiteral("b (1).txt")), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b (2).txt"))); // a folder takes the name too
    // (1) is a file and (2) a folder, so the first free number is 3.
    EXPECT_EQ(VrijeBestandsnaam(pad(QStringLiteral("b.txt"))), pad(QStringLiteral("b (3).txt")));
}

TEST_F(Bestanden, Verwijderen)
{
    const QString a = pad(QStringLiteral("a.txt"));
    schrijf(a, bronInhoud);
    // The result says whether the path is free of a file afterwards, not whether something was
    // deleted. A second call on the same path is therefore true as well, while a folder gives
    // false.
    EXPECT_TRUE(BestandVerwijderen(a));
    EXPECT_FALSE(bestaat(a));
    EXPECT_TRUE(BestandVerwijderen(a));                              // never existed (any more)
    EXPECT_TRUE(BestandVerwijderen(pad(QStringLiteral("x/y.txt")))); // nor its folder
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("map")));
    EXPECT_FALSE(BestandVerwijderen(pad(QStringLiteral("map"))));    // a folder is left alone
    EXPECT_TRUE(QFileInfo(pad(QStringLiteral("map"))).isDir());
}

// Size 0 is given for an empty file, a missing one and a folder alike, so it cannot be used to
// test whether a file exists.
TEST_F(Bestanden, Grootte)
{
    schrijf(pad(QStringLiteral("leeg.txt")), {});
    schrijf(pad(QStringLiteral("vijf.txt")), "12345");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("map")));
    const struct {
        const char *naam;
        qint64 grootte;
    } gevallen[] = {{"leeg.txt", 0}, {"vijf.txt", 5}, {"ontbreekt.txt", 0}, {"map", 0}};
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(BestandsGrootte(pad(QString::fromUtf8(g.naam))), g.grootte);
    }
}

TEST_F(Bestanden, LangePaden)
{
    // Deeper than 255 characters: handled like any other path.
    QString map = dir.path();
    // Each round adds a folder name of 41 characters and its slash until the path has at least
    // 300. The single names stay short, so only the total length is put to the test.
    while (map.size() < 300)
        map += QStringLiteral("/een_tamelijk_lange_mapnaam_voor_berichten");
    ASSERT_TRUE(QDir().mkpath(map));
    const QString bron = map + QStringLiteral("/bron.edi");
    schrijf(bron, bronInhoud);
    EXPECT_TRUE(BestandKopieren(bron, map + QStringLiteral("/kopie.edi"), false));
    // The copy just made takes this name, so the move with the unique flag has to settle on kopie
    // (1).edi.
    QString doel = map + QStringLiteral("/kopie.edi");
    EXPECT_TRUE(BestandVerplaatsenUniek(bron, doel, false, true));
    EXPECT_EQ(doel, map + QStringLiteral("/kopie (1).edi"));
    EXPECT_EQ(BestandsGrootte(doel), bronInhoud.size());
    EXPECT_TRUE(BestandVerwijderen(doel));
}

// Calls the route of copying first and deleting afterwards directly, so it is covered even on a
// machine with one file system. Its results must match those of BestandVerplaatsen.
TEST_F(Bestanden, VerplaatsenDoorKopieren)
{
    struct Geval {
        const char *naam;
        bool doelBestaat;
        bool overschrijven;
        bool resultaat;
    };
    const Geval gevallen[] = {
        {"nieuw doel", false, false, true},
        {"bestaand doel vervangen", true, true, true},
        {"bestaand doel zonder overschrijven", true, false, false},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        const QString bron = map.filePath(QStringLiteral("bron.txt"));
        const QString doel = map.filePath(QStringLiteral("doel.txt"));
        schrijf(bron, bronInhoud);
        if (g.doelBestaat)
            schrijf(doel, oudeInhoud);
        EXPECT_EQ(BestandVerplaatsenDoorKopieren(bron, doel, g.overschrijven), g.resultaat);
        EXPECT_EQ(bestaat(bron), !g.resultaat);
        // After a refusal the target keeps its old content; after success it holds the source's.
        EXPECT_EQ(lees(doel), g.resultaat ? bronInhoud : oudeInhoud);
        // One file is left after success, the target, and two after a refusal. A leftover
        // temporary file would raise the count.
        EXPECT_EQ(QDir(map.path()).entryList(QDir::Files).size(), g.resultaat ? 1 : 2); // no temp file left
    }
}

TEST_F(Bestanden, VerplaatsenDoorKopierenNaarOntbrekendeMapBehoudtBron)
{
    const QString bron = pad(QStringLiteral("bron.txt"));
    schrijf(bron, bronInhoud);
    // The copy fails, so the step that deletes the source must not be reached.
    EXPECT_FALSE(BestandVerplaatsenDoorKopieren(bron, pad(QStringLiteral("weg/doel.txt")), true));
    EXPECT_EQ(lees(bron), bronInhoud);
}

TEST_F(Bestanden, VerplaatsenDoorKopierenZonderVerwijderbareBronRuimtKopieOp)
{
    // A file that can be read but never deleted.
    const QString vast = QStringLiteral("/proc/version");
    if (!QFileInfo(vast).isFile())
        GTEST_SKIP() << "no /proc on this system";
    const QString doel = pad(QStringLiteral("versie.txt"));
    // Copying works but deleting the source does not. The move then counts as failed and the fresh
    // copy is removed again, or the file would exist in two places after a false result.
    EXPECT_FALSE(BestandVerplaatsenDoorKopieren(vast, doel, false));
    EXPECT_FALSE(bestaat(doel));
    EXPECT_TRUE(QFileInfo(vast).isFile());
}

TEST_F(Bestanden, VerplaatsenTussenBestandssystemen)
{
    // Empty when no second file system is found; the test is then skipped, not failed.
    const QString anderSysteem = testsupport::AnderBestandssysteem();
    if (anderSysteem.isEmpty())
        GTEST_SKIP() << "no second file system at hand";
    // The source folder is placed on the other file system, while the fixture's folder holds the
    // targets. QTemporaryDir replaces the X's with random characters.
    QTemporaryDir bronMap(anderSysteem + QStringLiteral("/tulvermark-XXXXXX"));
    ASSERT_TRUE(bronMap.isValid());
    const QString bron = bronMap.filePath(QStringLiteral("a.txt"));

    schrijf(bron, bronInhoud);
    schrijf(pad(QStringLiteral("a.txt")), oudeInhoud);
    // The flags must mean the same as within one file system: refused without overwrite, replaced
    // with it.
    EXPECT_FALSE(BestandVerplaatsen(bron, pad(QStringLiteral("a.txt")), false));
    EXPECT_EQ(lees(pad(QStringLiteral("a.txt"))), oudeInhoud);
    EXPECT_TRUE(BestandVerplaatsen(bron, pad(QStringLiteral("a.txt")), true));
    EXPECT_EQ(lees(pad(QStringLiteral("a.txt"))), bronInhoud);
    EXPECT_FALSE(bestaat(bron));

    // The source name is free again after the move above, while a.txt in the target folder now
    // holds the first file. The second file must therefore become a (1).txt, and its own content
    // shows that it is the one that moved.
    schrijf(bron, "tweede");
    QString doel = pad(QStringLiteral("a.txt"));
    EXPECT_TRUE(BestandVerplaatsenUniek(bron, doel, false, true));
    EXPECT_EQ(doel, pad(QStringLiteral("a (1).txt")));
    EXPECT_EQ(lees(doel), QByteArray("tweede"));
    EXPECT_FALSE(bestaat(bron));
}
