// Small shared helpers: the program's own version, the files of a folder by
// day, and adding a set-up block to the real database.
#include "core/helpers/bestandenopdatum.h"
#include "core/database/dm.h"
#include "core/auctions/opstelblok.h"
#include "core/maintenance/programmaversie.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

TEST(Get_FileVersie, UitDeVersieVanHetProgramma)
{
    // The application version belongs to the whole process, so it is kept here and put back at the
    // end. The checks in between are EXPECT, which lets a failing test still reach that last line.
    const QString eerder = QCoreApplication::applicationVersion();
    const struct {
        QString versie;
        QString tekst;
        int build;
    } gevallen[] = {
        {QStringLiteral("2026.12.14.200"), QStringLiteral("2026.12.14.200"), 200},
        {QStringLiteral("2.12.0.196"), QStringLiteral("2.12.0.196"), 196},
        {QStringLiteral("5.2"), QStringLiteral("5.2.0.0"), 0},
        {QString(), QStringLiteral("0.0.0.0"), 0},
    };
    for (const auto &g : gevallen) {
        QCoreApplication::setApplicationVersion(g.versie);
        EXPECT_EQ(Get_VersieTekst(), g.tekst);
        EXPECT_EQ(Get_BuildNummer(), g.build);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral("2026.12.14.200"));
    const TFileVersie v = Get_FileVersie();
    EXPECT_EQ(QList<int>({v.Major, v.Minor, v.Release, v.Build}), QList<int>({2026, 12, 14, 200}));
    QCoreApplication::setApplicationVersion(eerder);
}

// Both end days count in full: from 5 to 5 March takes the files of 00:00:00 and 23:59:59, but not
// the one a second before or the one at midnight after. Hidden files are listed too, the paths
// come in name order, and a range that ends before it starts gives an empty list.
TEST(BestandenInMapOpDatum, HeleDagenVanTotEnMet)
{
    QTemporaryDir map;
    // A failing ASSERT leaves just this lambda, not the test, so a file that could not be made
    // shows up again in the lists below.
    const auto maak = [&](const QString &naam, const QDateTime &geschreven) {
        QFile bestand(map.filePath(naam));
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write("UNA:+.? '");
        bestand.flush(); // or closing would stamp the file again
        ASSERT_TRUE(bestand.setFileTime(geschreven, QFileDevice::FileModificationTime));
    };
    maak(QStringLiteral("a.txt"), QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59)));
    maak(QStringLiteral("b.txt"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    maak(QStringLiteral("c.txt"), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    maak(QStringLiteral(".verborgen"), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    maak(QStringLiteral("d.txt"), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    ASSERT_TRUE(QDir(map.path()).mkdir(QStringLiteral("Aperak"))); // folders are not listed

    const auto pad = [&](const char *naam) { return QDir(map.path()).absoluteFilePath(QString::fromLatin1(naam)); };
    const struct {
        QDate van, tot;
        QStringList verwacht;
    } gevallen[] = {
        {QDate(2024, 3, 5), QDate(2024, 3, 5), {pad(".verborgen"), pad("b.txt"), pad("c.txt")}},
        {QDate(2024, 3, 4), QDate(2024, 3, 5), {pad(".verborgen"), pad("a.txt"), pad("b.txt"), pad("c.txt")}},
        {QDate(2024, 3, 6), QDate(2024, 3, 31), {pad("d.txt")}},
        {QDate(2024, 3, 6), QDate(2024, 3, 5), {}},
    };
    for (const auto &g : gevallen) {
        // The old entry must be gone afterwards, also when no file matches: the list is replaced,
        // not added to.
        QStringList lijst = {QStringLiteral("oud")};
        // The folder is passed with a trailing slash, while the expected paths have a single one
        // before the name.
        BestandenInMapOpDatum(lijst, map.path() + QLatin1Char('/'), g.van, g.tot);
        EXPECT_EQ(lijst, g.verwacht) << g.van.toString(Qt::ISODate).toStdString();
    }
}

// With an empty folder name the action breaks off: voerBewaaktUit returns false and the user sees
// one message.
TEST(BestandenInMapOpDatum, ZonderMapGestoptMetMelding)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QStringList lijst = {QStringLiteral("oud")};
    EXPECT_FALSE(platform::voerBewaaktUit([&] { BestandenInMapOpDatum(lijst, QString(), QDate(2024, 3, 5), QDate(2024, 3, 5)); }));
    EXPECT_EQ(dialogs.texts(testsupport::ScriptedDialogs::Kind::Message),
              QStringList{QStringLiteral("lokatie niet bekend. Zie algemene instellingen, lokaties")});
    // Counts dialogs of every kind, so a second report of the same stop would fail here.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST(NieuwOpstelblok, VolgendNummerEnDeVelden)
{
    testsupport::TestDM fx;
    // The two values differ so that the source of the next number shows: counting on from NUMMER 7
    // gives 8, from OPSTELBLOK 12 it would give 13.
    fx.dm.ExecSQL(QStringLiteral("insert into OPSTELBLOK (NUMMER, OPSTELBLOK) values (7, 12)"));
    EXPECT_EQ(NieuwOpstelblok(fx.dm, 140, QStringLiteral("Rozen, gemengd"), QStringLiteral("B"), 4), 8);
    // The second call gives 9, so it has to see the row that the first one stored.
    EXPECT_EQ(NieuwOpstelblok(fx.dm, 141, QStringLiteral("Tulpen"), QStringLiteral("C"), 2), 9);

    // Read back by SQL, so the check is on the stored row and not on what a dataset still holds in
    // memory.
    QSqlQuery q(fx.dm.sqlConn());
    ASSERT_TRUE(q.exec(QStringLiteral("select OPSTELBLOK, PRODUKTEN, VOLGLETTER, VESTIGING from OPSTELBLOK where NUMMER = 8")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 140);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Rozen, gemengd"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("B"));
    EXPECT_EQ(q.value(3).toInt(), 4);
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

// The added constraint makes the database refuse block 5000. The caller then gets 0 instead of a
// number, the user gets one warning, and the table stays empty.
TEST(NieuwOpstelblok, NietBewaardGeeftNul)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("alter table OPSTELBLOK add constraint CK_OPSTELBLOK_TEST check (OPSTELBLOK < 1000)"));
    EXPECT_EQ(NieuwOpstelblok(fx.dm, 5000, QStringLiteral("Rozen"), QStringLiteral("A"), 4), 0);
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsOpstelblok")});
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from OPSTELBLOK")), 0);
}
