// Where the log goes: the program folder, else the user's own folder, else
// nowhere, which is said once.
#include "core/database/dmcodesite.h"
#include "platform/system/logging.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

TEST(TDMCodesite, LogsInTheProgramFolderElseInTheUsersFolderElseSaysOnceThatThereIsNoLog)
{
    QTemporaryDir dir;
    const QString programma = dir.filePath(QStringLiteral("programma/"));
    const QString reserve = dir.filePath(QStringLiteral("reserve/Log/"));
    // A file where a folder should be: no folder can be made there, not even by root.
    QFile(dir.filePath(QStringLiteral("bestand"))).open(QIODevice::WriteOnly);
    const QString geenMap = dir.filePath(QStringLiteral("bestand/"));

    struct Geval {
        QString programmaMap;
        QString reserveMap;
        QString logMap;
        int meldingen;
    };
    // In the first row the program folder can be made, so the log goes in Log/ below it. In the
    // second bestand is a plain file, so the reserve folder is used exactly as given. In the third
    // both lie below that file, which leaves an empty logMap and one warning.
    const Geval gevallen[] = {
        {programma, reserve, programma + QStringLiteral("Log/"), 0},
        {geenMap, reserve, reserve, 0},
        {geenMap, geenMap + QStringLiteral("Log/"), QString(), 1},
    };
    for (const Geval &g : gevallen) {
        auto &dialogs = ScriptedDialogs::install();
        const core::TDMCodesite logging(g.programmaMap, dialogs, g.reserveMap);
        EXPECT_EQ(logging.logMap(), g.logMap);
        EXPECT_EQ(platform::Log::folder(), g.logMap);
        // A line logged after the choice must not warn again: the third row still counts 1 message
        // after it.
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("nog een regel"));
        ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), g.meldingen);
        if (g.meldingen) {
            EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Er kan geen logboek worden bijgehouden")));
        }
    }
    // The log folder is static state that outlives each logging object, while dir is deleted at
    // the end of this test. Emptying it keeps later tests from logging into a folder that is gone.
    platform::Log::setFolder({});
}

TEST(TDMCodesite, DailyLogsAreKeptForASetNumberOfDays)
{
    QTemporaryDir map;
    const QDate vandaag(2026, 12, 15);
    // Thirty days before 15 December 2026 is 15 November, which is still kept; 14 November is 31
    // days old and goes, as does 20250101. notities.txt and the seven digits of 2026121 are not
    // dates of eight digits and stay, so the count is 2.
    const QStringList namen{QStringLiteral("20261215"), QStringLiteral("20261115"), QStringLiteral("20261114"),
                            QStringLiteral("20250101"), QStringLiteral("notities.txt"), QStringLiteral("2026121")};
    for (const QString &naam : namen) {
        QFile f(map.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(core::RuimOudeLogsOp(map.path(), vandaag, 30), 2);
    for (const QString &naam : namen)
        EXPECT_EQ(QFile::exists(map.filePath(naam)), naam != QStringLiteral("20261114") && naam != QStringLiteral("20250101"))
            << naam.toStdString();
}
