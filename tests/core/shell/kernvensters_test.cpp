// The core's windows open from their menu items; the SQL console runs what
// is typed in each panel.
#include "core/database/dmalg.h"
#include "core/forms/frmlayouteditor.h"
#include "core/forms/frmsql.h"
#include "core/forms/installatie.h"
#include "core/shell/modules.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/reports/reportlayout.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

// Calls the actions that installeer registers with the shell, as a click on the menu would. The
// test shell records the names of the windows shown, which are compared by item.
TEST(KernVensters, EachWindowOpensFromItsMenuItem)
{
    // The fixture comes first because alg and the windows work on its data module. Locals are
    // destroyed in reverse order, so it also outlives them.
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    testsupport::TestShell shell;
    installeer(shell, {fx.dm, alg, platform::installedDialogs()});
    // Backup and restore are two menu items that share one window.
    const QList<std::pair<QString, QString>> items{
        {QStringLiteral("beheer.instellingen"), QStringLiteral("FAlgInst")},
        {QStringLiteral("beheer.naw"), QStringLiteral("frmNAWBeheer")},
        {QStringLiteral("extra.backup"), QStringLiteral("frm_Backup")},
        {QStringLiteral("extra.restore"), QStringLiteral("frm_Backup")},
        {QStringLiteral("info.programma"), QStringLiteral("MijnInfo")},
        {QStringLiteral("info.mail"), QStringLiteral("FMail")},
        {QStringLiteral("beheer.sms"), QStringLiteral("frmSMS_Settings")},
        {QStringLiteral("test.sql"), QStringLiteral("frmSQL")},
    };
    for (const auto &[id, venster] : items) {
        // Stops the test when the item is missing, since the action is called two lines further
        // on.
        ASSERT_TRUE(shell.acties.contains(id)) << id.toStdString();
        // Cleared for each item, so the comparison also fails when an action opens a second window
        // or none.
        shell.getoond.clear();
        shell.acties.value(id)();
        EXPECT_EQ(shell.getoond, QStringList{venster}) << id.toStdString();
    }
}

// Panel numbers count from 1. Execute runs the typed statement, and Open shows the table chosen in
// the panel's list without any SQL being typed.
TEST(SqlConsole, EachPanelShowsItsOwnRows)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (1, 'Bloemenhal Oost')"));
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (2, 'Veilinghuis West')"));
    TDMAlg alg{fx.dm};
    TfrmSQL venster({fx.dm, alg, platform::installedDialogs()});
    EXPECT_GE(venster.paneel1.tabel->findText(QStringLiteral("KOPERS")), 0);
    // findText returns -1 for an absent entry: the database's own system tables are kept out of
    // the list.
    EXPECT_EQ(venster.paneel1.tabel->findText(QStringLiteral("RDB$RELATIONS")), -1);

    // The line break checks that the memo is run as one statement. Without its second line the
    // query would return both buyers.
    venster.paneel1.memo->setPlainText(QStringLiteral("select NAAM from KOPERS\nwhere NUMMER = 2"));
    venster.Execute(1);
    ASSERT_EQ(venster.paneel1.model->rowCount(), 1);
    EXPECT_EQ(venster.paneel1.model->index(0, 0).data().toString().trimmed(), QStringLiteral("Veilinghuis West"));

    venster.paneel2.tabel->setCurrentText(QStringLiteral("KOPERS"));
    venster.Open(2);
    EXPECT_EQ(venster.paneel2.model->rowCount(), 2);
    // The first panel still has its single row, so the two panels do not share a result.
    EXPECT_EQ(venster.paneel1.model->rowCount(), 1);

    // A failing statement leaves its panel empty and its reason reaches the user.
    venster.paneel1.memo->setPlainText(QStringLiteral("select * from GEEN_TABEL"));
    // voerBewaaktUit turns the failure into a message instead of letting it end the test. The
    // panel had one row before this, so a count of 0 means the old result was cleared too.
    platform::voerBewaaktUit([&] { venster.Execute(1); });
    EXPECT_EQ(venster.paneel1.model->rowCount(), 0);
    // Must hold before first() is called below, which needs a list that is not empty.
    ASSERT_EQ(fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(fx.dialogs.texts().first().contains(QStringLiteral("GEEN_TABEL"))) << fx.dialogs.texts().first().toStdString();
}

// The editor goes through three states: a valid layout on opening, a broken one that may not be
// saved, and the valid one again. The file does not exist at the start, so its presence later
// tells whether a save took place.
TEST(LayoutEditor, PreviewsAndSavesOnlyAValidLayout)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("qxRepOrder1.rtm"));
    const QString layout = QStringLiteral(
        "{ \"pagina\": [210, 297], \"elementen\": [ { \"naam\": \"lbTitel\", \"soort\": \"tekst\", \"x\": 10, \"y\": 10, "
        "\"b\": 80, \"h\": 8, \"tekst\": \"Order\" } ] }");
    TfrmLayoutEditor editor(dialogs, bestand, layout);
    // The preview is already drawn after construction, without any edit.
    EXPECT_FALSE(editor.lbVoorbeeld->pixmap().isNull());
    EXPECT_EQ(editor.lbStatus->text(), QStringLiteral("1 elementen"));

    editor.mmLayout->setPlainText(QStringLiteral("{ \"pagina\": [210, "));
    // The guarded call returns false because saving was broken off. The text is cut off halfway
    // through the JSON, and the check has to come before writing, since no file may be left
    // behind.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { editor.Opslaan(); }));
    EXPECT_FALSE(QFile::exists(bestand));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("De layout is niet bewaard: Geen geldige layout")));

    editor.mmLayout->setPlainText(layout);
    EXPECT_TRUE(platform::voerBewaaktUit([&] { editor.Opslaan(); }));
    // Loading the file again shows that the layout really reached the disk in a form the report
    // code can read.
    EXPECT_EQ(platform::ReportLayout::Laad(bestand).elementen.at(0).tekst, QStringLiteral("Order"));
}

// With neither a file nor a built-in layout there is nothing to edit, so the call returns false.
// Comparing the whole list of messages also proves that the user gets exactly one.
TEST(LayoutEditor, AMissingLayoutWithoutBuiltInIsReported)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    EXPECT_FALSE(LayoutBewerken(nullptr, dialogs, QStringLiteral("/bestaat/niet/qxRepFactuur.rtm")));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Reportlayout niet gevonden: /bestaat/niet/qxRepFactuur.rtmVoor het afdrukken van de "
                                         "order-gegevens is dit bestand nodig. Voer een setup uit van Tulvermark of neem contact "
                                         "op met de leverancier om dit bestand te verkrijgen.")});
}
