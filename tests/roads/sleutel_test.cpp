// A second workstation without the passwords' key, on a grower's data that a
// Firebird server serves: the first workstation stored the mailbox password
// through the settings window. The second, started twice from a program
// folder that holds only what its installation put there, types a new send
// password into the same window: it is refused with where the key goes, no
// key of its own is made, and the stored passwords stay as they were. With
// the key copied it starts without a word and stores a password the first
// workstation reads.
#include "app/opstart.h"
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/mail/mailinstellingen.h"
#include "core/settings/geheimen.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testthuis.h"
#include "tests/support/windows/bediening.h"

#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace testsupport;

namespace {

const QString kWachtwoord = QStringLiteral("sleutel42");
const QStringList instellingenMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")};

// The settings window from the menu: on "Internet instellingen" the grower
// unlocks the group `groep` ("Wijzigen", which warns first), types
// `wachtwoord` into its password field and presses OK. `gezien`: what the
// mailbox password field showed when the window opened; `gesloten`: whether
// OK closed the window.
bool wachtwoordTypen(app::TfrmMain &hoofd, ScriptedDialogs &dialogs, const QString &groep, const QString &wachtwoord, QString &gezien,
                     bool &gesloten)
{
    const auto venster = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        klik(v, QStringLiteral("Internet instellingen"));
        auto *ophalen = bediening<QGroupBox>(v, QStringLiteral("Instellingen voor ophalen"));
        auto *mail = bediening<QGroupBox>(v, groep);
        ASSERT_TRUE(ophalen && mail);
        const auto *veld = bediening<QLineEdit>(*ophalen, QStringLiteral("Wachtwoord"));
        ASSERT_TRUE(veld);
        gezien = veld->text();
        antwoord(dialogs, QStringLiteral("OK"));
        klik(*mail, QStringLiteral("Wijzigen"));
        typ(*mail, QStringLiteral("Wachtwoord"), wachtwoord);
        klik(v, QStringLiteral("OK"));
        gesloten = !v.isVisible();
        // A refused save keeps the window open: the grower leaves it.
        if (!gesloten) {
            antwoord(dialogs, QStringLiteral("Nee"));
            klik(v, QStringLiteral("Annuleren"));
        }
    });
    menu(hoofd, instellingenMenu);
    return *venster;
}

void afsluiten(std::unique_ptr<app::Programma> &p, ScriptedDialogs &dialogs)
{
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    p->frmMain->close();
    p.reset();
}

} // namespace

TEST(Sleutel, ASecondWorkstationWithoutTheKeyRefusesANewPasswordTwiceAndMakesNoKey)
{
    if (DataOpServer())
        GTEST_SKIP() << "this road starts a server of its own";
    FirebirdServer server(kWachtwoord);
    NieuweInstallatie eerste;
    ScriptedDialogs &dialogs = eerste.dialogs;
    eerste.installeerProgrammabestanden();
    core::SetDatabaseWachtwoord(kWachtwoord);
    ASSERT_TRUE(eerste.dataOpServer(server.naamVan(eerste.data)));
    // The stored passwords as the database holds them.
    const auto opgeslagen = [](app::Programma &p) {
        return kolom(p.dm->sqlConn(), QStringLiteral("select coalesce(EM_PASSW, '-') || ' ' || coalesce(AUTH_WW, '-') from ALGINST")).value(0);
    };
    // The first workstation: the mailbox password through the window.
    QString voor;
    {
        EigenCachemap cache;
        auto p = app::Opstarten(eerste.programma.path(), {});
        ASSERT_TRUE(p) << dialogs.texts().join(u'|').toStdString();
        QString gezien;
        bool gesloten = false;
        ASSERT_TRUE(wachtwoordTypen(*p->frmMain, dialogs, QStringLiteral("Instellingen voor ophalen"), QStringLiteral("pop-geheim"), gezien,
                                    gesloten));
        EXPECT_TRUE(gesloten) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(core::MailInstellingenUitAlginst(*p->dm).pop3Wachtwoord, QStringLiteral("pop-geheim"));
        voor = opgeslagen(*p);
        afsluiten(p, dialogs);
    }
    const QString sleutel = eerste.programma.filePath(QStringLiteral("Tulvermark.sleutel"));
    ASSERT_TRUE(QFile::exists(sleutel));


    // The second workstation: what its installation put in its program folder.
    QTemporaryDir tweede;
    for (const char *naam : {"Standaardinstellingen.ini", "QX_Grids.ini", "Tulvermark_DB.ini"})
        ASSERT_TRUE(QFile::copy(eerste.programma.filePath(QLatin1String(naam)), tweede.filePath(QLatin1String(naam)))) << naam;
    const QString eigenSleutel = tweede.filePath(QStringLiteral("Tulvermark.sleutel"));
    for (int keer = 1; keer <= 3; ++keer) {
        const bool metSleutel = keer == 3;
        SCOPED_TRACE(keer);
        if (metSleutel) {
            ASSERT_TRUE(QFile::copy(sleutel, eigenSleutel));
        }
        EigenCachemap cache;
        dialogs.clear();
        auto p = app::Opstarten(tweede.path(), {});
        ASSERT_TRUE(p) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), metSleutel ? 0 : 1) << dialogs.texts().join(u'|').toStdString();
        dialogs.clear();
        QString gezien;
        bool gesloten = false;
        ASSERT_TRUE(wachtwoordTypen(*p->frmMain, dialogs, QStringLiteral("Instellingen voor verzenden"), QStringLiteral("smtp-nieuw"),
                                    gezien, gesloten));
        const QString gezegd = dialogs.texts().join(u'|');
        // Never the stored form of a password it cannot read.
        EXPECT_EQ(gezien, metSleutel ? QStringLiteral("pop-geheim") : QString());
        if (metSleutel) {
            EXPECT_TRUE(gesloten) << gezegd.toStdString();
            EXPECT_EQ(core::MailInstellingenUitAlginst(*p->dm).smtpWachtwoord, QStringLiteral("smtp-nieuw"));
        } else {
            EXPECT_TRUE(gezegd.contains(QStringLiteral("Het wachtwoord is niet bewaard"))) << gezegd.toStdString();
            EXPECT_TRUE(gezegd.contains(QStringLiteral("Kopieer Tulvermark.sleutel van een computer die de wachtwoorden wel kan lezen naar "
                                                       "de programmamap (naast Tulvermark_DB.ini)")))
                << gezegd.toStdString();
            EXPECT_FALSE(QFile::exists(eigenSleutel)) << "no key of its own";
            EXPECT_EQ(opgeslagen(*p), voor);
        }
        afsluiten(p, dialogs);
    }

    // The first workstation reads both passwords, without a word at start.
    EigenCachemap cache;
    dialogs.clear();
    auto p = app::Opstarten(eerste.programma.path(), {});
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.texts(), QStringList{});
    const core::MailInstellingen mail = core::MailInstellingenUitAlginst(*p->dm);
    EXPECT_EQ(mail.pop3Wachtwoord, QStringLiteral("pop-geheim"));
    EXPECT_EQ(mail.smtpWachtwoord, QStringLiteral("smtp-nieuw"));
    afsluiten(p, dialogs);
}
