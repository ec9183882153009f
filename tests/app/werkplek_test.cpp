// A second workstation on a grower's data served by a Firebird server: its
// program folder has the installation and the data-folder file, and nothing
// the program makes itself (no folder of its own, no key file). It starts,
// says in a window why the stored passwords cannot be read (no key, or
// another key), works without them, backs up through the window (here and
// on the server), and leaves the stored passwords as they were; with the
// key copied it starts without a word.
#include "app/opstart.h"

#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/settings/datafolders.h"
#include "core/settings/geheimen.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/windows/bediening.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QString kWachtwoord = QStringLiteral("werkplek42");

void kopieer(const QString &van, const QString &naar)
{
    QFile::remove(naar);
    ASSERT_TRUE(QFile::copy(van, naar)) << van.toStdString();
}

// The stored POP3 password as the database holds it.
QString opgeslagen(core::TDM &dm)
{
    return kolom(dm.sqlConn(), QStringLiteral("select EM_PASSW from ALGINST")).value(0);
}

void afsluiten(std::unique_ptr<app::Programma> &p, ScriptedDialogs &dialogs)
{
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    p->frmMain->close();
    p.reset();
}

} // namespace

TEST(NieuweWerkplek, StartsWithoutTheKeyTellsWhyWorksAndBacksUpThroughTheWindow)
{
    FirebirdServer server(kWachtwoord);
    NieuweInstallatie eerste;
    ScriptedDialogs &dialogs = eerste.dialogs;
    eerste.installeerProgrammabestanden();
    core::SetDatabaseWachtwoord(kWachtwoord);
    ASSERT_TRUE(eerste.dataOpServer(server.naamVan(eerste.data)));
    // The first workstation stores the mailbox password (encrypted, with its key).
    QString versleuteld;
    {
        EigenCachemap cache;
        auto p = app::Opstarten(eerste.programma.path(), {});
        ASSERT_NE(p, nullptr);
        p->dm->SetFieldValue(p->dm->cdsAlginst->fieldByName(QStringLiteral("EM_PASSW")), QStringLiteral("pop-geheim"), true);
        versleuteld = opgeslagen(*p->dm);
        ASSERT_TRUE(versleuteld.startsWith(QStringLiteral("TVG1:"))) << versleuteld.toStdString();
        afsluiten(p, dialogs);
    }
    const QString sleutel = eerste.programma.filePath(QStringLiteral("Tulvermark.sleutel"));
    ASSERT_TRUE(QFile::exists(sleutel));

    // The second workstation: what its installation put in its program folder.
    QTemporaryDir tweede;
    for (const char *naam : {"Standaardinstellingen.ini", "QX_Grids.ini", "Tulvermark_DB.ini"})
        kopieer(eerste.programma.filePath(QLatin1String(naam)), tweede.filePath(QLatin1String(naam)));
    const QString eigenSleutel = tweede.filePath(QStringLiteral("Tulvermark.sleutel"));
    const QByteArray andereSleutel(32, 'x');

    const struct {
        const char *naam;
        std::function<void()> sleutelZetten;
        QString melding; // how the window's message begins; empty: none
    } gevallen[] = {
        {"zonder sleutel", [] {},
         QStringLiteral("De opgeslagen wachtwoorden van deze database zijn niet te lezen: het sleutelbestand %1 ontbreekt.").arg(eigenSleutel)},
        {"met een andere sleutel",
         [&] {
             QFile f(eigenSleutel);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(andereSleutel);
         },
         QStringLiteral("Wachtwoord kan niet worden ontsleuteld: sleutelbestand %1 hoort niet bij deze database").arg(eigenSleutel)},
        {"met de sleutel gekopieerd", [&] { kopieer(sleutel, eigenSleutel); }, QString()},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.sleutelZetten();
        EigenCachemap cache; // this workstation's own folder is not there yet
        const QString eigenMap = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        ASSERT_FALSE(QFileInfo::exists(eigenMap));
        dialogs.clear();
        auto p = app::Opstarten(tweede.path(), {});
        ASSERT_NE(p, nullptr) << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(p->frmMain->isVisible());
        if (g.melding.isEmpty()) {
            EXPECT_EQ(dialogs.texts(), QStringList{});
        } else {
            ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 1) << dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).first().startsWith(g.melding))
                << dialogs.texts().join(u'|').toStdString();
        }

        // A backup here and one on the server, through the window.
        dialogs.clear();
        const auto venster = bijVenster(QStringLiteral("Backup"), [&](QDialog &v) {
            klik(v, QStringLiteral("Backup"));
            auto *opServer = bediening<QCheckBox>(v, QStringLiteral("Uitvoeren op server"));
            ASSERT_TRUE(opServer);
            klikOp(opServer, opServer->text());
            klik(v, QStringLiteral("Backup"));
        });
        menu(*p->frmMain, {QStringLiteral("Extra"), QStringLiteral("Backup maken")});
        ASSERT_TRUE(*venster);
        const QStringList gelukt = dialogs.texts().filter(QStringLiteral("Backup is succesvol aangemaakt : \r"));
        ASSERT_EQ(gelukt.size(), 2) << dialogs.texts().join(u'|').toStdString();
        const QString hier = QDir(eigenMap).filePath(QStringLiteral("BAK_QXDATA_1_.gbk"));
        EXPECT_EQ(gelukt.first(), QStringLiteral("Backup is succesvol aangemaakt : \r") + hier);
        EXPECT_GT(QFileInfo(hier).size(), 0);

        // Saving the settings row keeps a password it could not read as it was
        // stored; with the key it reads it.
        p->dm->SetFieldValue(p->dm->cdsAlginst->fieldByName(QStringLiteral("NAAM")), QString::fromLatin1(g.naam), true);
        if (g.melding.isEmpty()) {
            EXPECT_EQ(core::geheimen().Ontsleutel(opgeslagen(*p->dm)), QStringLiteral("pop-geheim"));
        } else {
            EXPECT_EQ(opgeslagen(*p->dm), versleuteld);
        }
        afsluiten(p, dialogs);
    }
}
