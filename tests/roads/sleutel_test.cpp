// A second workstation without the passwords' key, on a grower's data that a
// Firebird server serves: the first workstation stored the mailbox password
// through the settings window. The second, started three times from a program
// folder that holds only what its installation put there, types a new send
// password into the same window: it is refused with where the key goes, in
// one box that OK, Return and Escape each close for good, no key of its own
// is made, and the stored passwords stay as they were. With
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
#include "platform/forms/qtdialogs.h"
#include "tests/support/windows/bediening.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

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

// The program's messages as the real boxes a grower closes, each closed by
// `sluiten` once it is up; questions go to the scripted answerer, which also
// notes every message. A box that keeps coming back is shown a few times, not
// for ever.
class EchteMeldingen final : public platform::Dialogs {
public:
    EchteMeldingen(ScriptedDialogs &vragen, std::function<void(QMessageBox &)> sluiten)
        : m_vragen(vragen)
        , m_sluiten(std::move(sluiten))
    {
    }
    void showMessage(const QString &tekst) override
    {
        m_vragen.showMessage(tekst);
        toon([&] { m_echt.showMessage(tekst); });
    }
    void warning(const QString &tekst) override
    {
        m_vragen.warning(tekst);
        toon([&] { m_echt.warning(tekst); });
    }
    void error(const QString &tekst) override
    {
        m_vragen.error(tekst);
        toon([&] { m_echt.error(tekst); });
    }
    void warningWithDetail(const QString &tekst, const QString &detail) override
    {
        m_vragen.warningWithDetail(tekst, detail);
        toon([&] { m_echt.warningWithDetail(tekst, detail); });
    }
    bool confirm(const QString &tekst) override { return m_vragen.confirm(tekst); }
    platform::Answer ask(const QString &tekst, platform::Buttons knoppen, platform::DialogIcon icoon, platform::Answer standaard) override
    {
        return m_vragen.ask(tekst, knoppen, icoon, standaard);
    }
    std::optional<QString> inputText(const QString &titel, const QString &vraag, const QString &standaard, bool wachtwoord) override
    {
        return m_vragen.inputText(titel, vraag, standaard, wachtwoord);
    }
private:
    void toon(const std::function<void()> &box)
    {
        if (++m_getoond > 3)
            return;
        auto *wacht = new QTimer;
        wacht->setInterval(10);
        QObject::connect(wacht, &QTimer::timeout, [this, wacht] {
            auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!open)
                return;
            wacht->deleteLater();
            wacht->stop();
            m_sluiten(*open);
        });
        wacht->start();
        box();
    }

    ScriptedDialogs &m_vragen;
    platform::QtDialogs m_echt;
    std::function<void(QMessageBox &)> m_sluiten;
    int m_getoond = 0;
};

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
    // Each way of closing the refusal: it is gone, and the save does not run
    // again to bring it back.
    const std::function<void(QMessageBox &)> sluitwijzen[] = {
        [](QMessageBox &box) { klik(box, QStringLiteral("OK")); },
        [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); },
    };
    for (int keer = 1; keer <= 4; ++keer) {
        const bool metSleutel = keer == 4;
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
        std::unique_ptr<platform::Dialogs> vorige;
        if (!metSleutel)
            vorige = platform::setDialogs(std::make_unique<EchteMeldingen>(dialogs, sluitwijzen[keer - 1]));
        const bool getypt = wachtwoordTypen(*p->frmMain, dialogs, QStringLiteral("Instellingen voor verzenden"),
                                            QStringLiteral("smtp-nieuw"), gezien, gesloten);
        if (vorige)
            platform::setDialogs(std::move(vorige));
        ASSERT_TRUE(getypt);
        const QString gezegd = dialogs.texts().join(u'|');
        // Never the stored form of a password it cannot read.
        EXPECT_EQ(gezien, metSleutel ? QStringLiteral("pop-geheim") : QString());
        if (metSleutel) {
            EXPECT_TRUE(gesloten) << gezegd.toStdString();
            EXPECT_EQ(core::MailInstellingenUitAlginst(*p->dm).smtpWachtwoord, QStringLiteral("smtp-nieuw"));
        } else {
            EXPECT_TRUE(gezegd.contains(QStringLiteral("Het wachtwoord is niet bewaard"))) << gezegd.toStdString();
            EXPECT_EQ(dialogs.texts().filter(QStringLiteral("Het wachtwoord is niet bewaard")).size(), 1) << gezegd.toStdString();
            EXPECT_FALSE(gesloten) << "the refused input stays on screen";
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
