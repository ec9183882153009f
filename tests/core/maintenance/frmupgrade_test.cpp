// The upgrade window offscreen: the scripts it finds, the automatic run after
// it shows (caption, commands, steps) and the run of one given script.
#include "core/forms/frmupgrade.h"
#include "tests/support/windows/upgradezonderpauzes.h"
#include "tests/core/maintenance/upgradeomgeving.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace core;
using namespace upgradetest;
using testsupport::ScriptedDialogs;

namespace {

// Returns the texts of the ticked rows in list order, so a comparison with a fixed list checks
// which scripts are chosen as well as their sequence.
QStringList aangevinkt(const QListWidget *lijst)
{
    QStringList namen;
    for (int i = 0; i < lijst->count(); ++i) {
        if (lijst->item(i)->checkState() == Qt::Checked)
            namen << lijst->item(i)->text();
    }
    return namen;
}

} // namespace

TEST(TfrmUpgrade, ListsTheScriptsFoundAndRunsThemOnceShown)
{
    Omgeving o;
    o.zetVersie(188);
    // The version starts at 188 and the window below gets 191 as its last build. Of these three
    // scripts 189 and 191 fall in that range and 192 lies beyond it, hence two rows. Build 190 has
    // no script, and that gap must not stop the run.
    o.script(189, logScript(189, true));
    o.script(191, logScript(191));
    o.script(192, logScript(192));

    TfrmUpgrade frm(o.fx.dialogs, nullptr, 188, true, 191, testsupport::kUpgradeZonderPauzes);
    const auto *lijst = frm.findChild<QListWidget *>(QStringLiteral("lbScripts"));
    ASSERT_NE(lijst, nullptr);
    EXPECT_EQ(lijst->count(), 2);
    EXPECT_EQ(aangevinkt(lijst), (QStringList{QStringLiteral("qxScript189.qxs"), QStringLiteral("qxScript191.qxs")}));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tulvermark Script"));

    // Nothing in this test closes the window, so exec() can return only because the window ends by
    // itself after the automatic run.
    frm.exec();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tulvermark Upgrade. Build 188 ==> 191"));
    // Each command, then what isql-fb runs of it as it goes.
    const QString memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("isql-fb -bail -input qxScript189.qxs\n"))) << memo.toStdString();
    // This position divides the memo: the update of 189 has to stand before it and that of 191
    // after it, so the second command starts only after the first script's output. If the second
    // command were missing, indexOf would give -1 and the next check would fail, as -1 is greater
    // than no index.
    const qsizetype tweede = memo.indexOf(QStringLiteral("isql-fb -bail -input qxScript191.qxs\n"));
    EXPECT_GT(tweede, memo.indexOf(QStringLiteral("update ALGINST set VERSIENUMM = '189'"))) << memo.toStdString();
    EXPECT_GT(memo.indexOf(QStringLiteral("update ALGINST set VERSIENUMM = '191'")), tweede) << memo.toStdString();
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("sbInfoStap"))->text(), QStringLiteral("klaar"));
    // Rows count from zero, so row 1 is the second and last script: the selection has moved along
    // with the run.
    EXPECT_EQ(lijst->currentRow(), 1);
    EXPECT_EQ(o.gelogd(), (QStringList{QStringLiteral("189"), QStringLiteral("191")}));
    EXPECT_EQ(o.versie(), QStringLiteral("191"));
    // The automatic run asks nothing, whereas VoerScriptUit in the next test asks one question per
    // run.
    EXPECT_TRUE(o.fx.dialogs.questions().empty());
}

TEST(TfrmUpgrade, VoerScriptUitRunsJustThatScriptAndSaysHowItWent)
{
    struct Geval {
        QByteArray script;
        bool gelukt;
        ScriptedDialogs::Kind soort;
        QString tekst;
        QString versie;
    };
    // Both scripts aim at 205. The good one must leave that version behind, the failing one must
    // leave 200.
    const Geval gevallen[] = {
        {logScript(205, true), true, ScriptedDialogs::Kind::Message, QStringLiteral(" Script uitgevoerd"), QStringLiteral("205")},
        {foutScript(205), false, ScriptedDialogs::Kind::Warning, QStringLiteral(" Script niet uitgevoerd"), QStringLiteral("200")},
    };
    for (const Geval &g : gevallen) {
        Omgeving o;
        // A numbered script lies ready in the environment as a decoy: it must neither be listed
        // nor run when another path is given.
        o.script(201, logScript(201, true));
        QTemporaryDir elders;
        const QString pad = elders.filePath(QStringLiteral("mijn script.sql"));
        schrijf(pad, g.script);

        TfrmUpgrade frm(o.fx.dialogs, nullptr, 999, false, Get_BuildNummer(), testsupport::kUpgradeZonderPauzes);
        const auto *lijst = frm.findChild<QListWidget *>(QStringLiteral("lbScripts"));
        EXPECT_EQ(lijst->count(), 0);
        EXPECT_EQ(frm.VoerScriptUit(pad), g.gelukt);
        // The list was empty until now; VoerScriptUit adds the given file itself, ticked and under
        // its full path.
        EXPECT_EQ(aangevinkt(lijst), QStringList{pad});
        const QStringList getoond = o.fx.dialogs.texts(g.soort);
        // An ASSERT because first() may not be called on an empty list.
        ASSERT_EQ(getoond.size(), 1);
        // A failure is told with isql's reason on a line of its own.
        if (g.gelukt)
            EXPECT_EQ(getoond.first(), g.tekst);
        else
            EXPECT_TRUE(getoond.first().startsWith(g.tekst + QLatin1Char('\n') + pad + QStringLiteral(": Statement failed")))
                << getoond.first().toStdString();
        EXPECT_EQ(o.fx.dialogs.questions().size(), 1u);
        EXPECT_EQ(o.versie(), g.versie);
    }
}

TEST(TfrmUpgrade, EscapeWhileAScriptRunsDoesNotLeaveItRunningBehindTheWindow)
{
    Omgeving o;
    o.script(201, logScript(201, true));
    TfrmUpgrade frm(o.fx.dialogs, nullptr, 999, false, Get_BuildNummer(), testsupport::kUpgradeZonderPauzes);
    int afgewezen = 0;
    QObject::connect(&frm, &QDialog::rejected, [&] { ++afgewezen; });
    // Escape arrives once the run has begun (the run first lets waiting events through).
    QTimer::singleShot(0, &frm, [&frm] { QTimer::singleShot(0, &frm, [&frm] { frm.reject(); }); });

    // The call returns only after the script has ended. True, no rejected signal and version 201
    // together show that the Escape in between neither closed the window nor cut the script short.
    EXPECT_TRUE(frm.VoerScriptUit(o.scriptPad(201)));
    EXPECT_EQ(afgewezen, 0);
    EXPECT_EQ(o.versie(), QStringLiteral("201"));
    frm.reject(); // once the script has ended, Escape closes the window again
    EXPECT_EQ(afgewezen, 1);
}
