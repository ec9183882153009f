// The SMS gateway request and its answers, against a stand-in of the gateway
// on 127.0.0.1; and the SMS window on a database without the account columns.
#include "core/settings/datafolders.h"
#include "core/forms/frmsmssettings.h"
#include "core/net/sms.h"
#include "platform/actions/dialogs.h"
#include "core/database/dmalg.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace core;

namespace {

// A small HTTP server on its own thread that gives one fixed page to each post and keeps what was
// sent. The handler runs on the server's threads while the test reads, so both lists are reached
// only under m_slot.
class GatewayStandIn {
public:
    explicit GatewayStandIn(std::string antwoord)
    {
        server.Post("/SyncTextService", [this, antwoord](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard slot(m_slot);
            m_verzoeken.push_back(req.params);
            // The address is kept as well because httplib puts query parameters and form fields
            // together in params; from params alone one can't see which way the password came.
            m_adressen.push_back(req.target);
            res.set_content(antwoord, "text/html");
        });
        // Binding comes before the thread starts, so the port is known and fixed by the time
        // anything uses it.
        poort = server.bind_to_any_port("127.0.0.1");
        draad = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server really listens. A stop that came earlier would have nothing to
        // stop, and the join in the destructor could then wait forever.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GatewayStandIn()
    {
        // stop makes listen_after_bind return, which lets the thread end; only then can join
        // finish. A std::thread destroyed without a join would end the program.
        server.stop();
        draad.join();
    }
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1/SyncTextService").arg(poort); }
    std::vector<httplib::Params> verzoeken()
    {
        // Returns a copy made under the lock, so the caller can go through it while the server
        // keeps running.
        std::lock_guard slot(m_slot);
        return m_verzoeken;
    }
    std::vector<std::string> adressen()
    {
        std::lock_guard slot(m_slot);
        return m_adressen;
    }

    httplib::Server server;
    std::thread draad;
    int poort = 0;

private:
    std::mutex m_slot;
    std::vector<httplib::Params> m_verzoeken;
    std::vector<std::string> m_adressen;
};

// The password holds the characters that divide a form body, so a missing encoding shows at once.
// The last two numbers, sender and then destination, differ so that a mix-up shows too.
const SmsAccount kAccount{QStringLiteral("kweker"), QStringLiteral("geheim&=?"), QStringLiteral("0612345678"),
                          QStringLiteral("0687654321")};

} // namespace

TEST(Sms, ResultFromTheReplyPage)
{
    // -1 stands for a page without a known result. The first page does contain >02< between its
    // body tags, but 02 is not a code that counts.
    const QList<std::pair<QString, int>> gevallen{
        {QStringLiteral("<html><body>02</body></html>"), -1},
        {QStringLiteral("<html><body>>01<</body></html>"), 1},
        {QStringLiteral("<p>>100<</p>"), 100},
        {QStringLiteral("<p>>110<</p>"), 110},
        {QStringLiteral("<p>>120<</p>"), 120},
        {QStringLiteral(">01<"), -1}, // the markers count from the second character
        {QString(), -1},
    };
    for (const auto &[antwoord, verwacht] : gevallen)
        EXPECT_EQ(SmsResultaat(antwoord), verwacht) << antwoord.toStdString();
}

TEST(Sms, RequestCarriesTheKeysInOrderPercentEncoded)
{
    // Compares the whole body, so the order of the keys counts as well. &=? becomes %26%3D%3F, and
    // a space becomes %20 and not a plus sign.
    EXPECT_EQ(BuildSmsVerzoek(kAccount, QStringLiteral("Nieuwe order: 3 karren")),
              QByteArray("OPERATION=send&USERNAME=kweker&PASSWORD=geheim%26%3D%3F"
                         "&DESTINATION=0687654321&SENDER=0612345678&BODY=Nieuwe%20order%3A%203%20karren"));
}

TEST(Sms, ThePasswordGoesOnlyOverHttps)
{
    GatewayStandIn gateway("<p>>01<</p>");
    // Plain http to another machine: no request at all.
    EXPECT_EQ(SendSms(QStringLiteral("http://gateway.example/SyncTextService"), kAccount, QStringLiteral("x")).resultaat, -1);
    // Plain http is accepted when the host is this machine; the 1 comes from the 01 on the page.
    EXPECT_EQ(SendSms(QStringLiteral("http://localhost:%1/SyncTextService").arg(gateway.poort), kAccount, QStringLiteral("x")).resultaat, 1);
    // The password travels in the body, never in the address.
    ASSERT_EQ(gateway.adressen().size(), 1u);
    EXPECT_EQ(gateway.adressen().front(), "/SyncTextService");
}

TEST(Sms, SendsThroughTheGatewayAndReadsItsAnswer)
{
    GatewayStandIn gateway("<html><body><p>>110<</p></body></html>");
    EXPECT_EQ(SendSms(gateway.adres(), kAccount, QStringLiteral("Tulvermark SMS Alert : Testing")).resultaat, 110);
    SmsAccount zonderWachtwoord = kAccount;
    zonderWachtwoord.wachtwoord.clear();
    // Without a password the result is 0, apart from the -1 of an unusable reply or address.
    // Nothing is sent: the gateway counts one request below, the one before this.
    EXPECT_EQ(SendSms(gateway.adres(), zonderWachtwoord, QStringLiteral("x")).resultaat, 0);

    const auto verzoeken = gateway.verzoeken();
    ASSERT_EQ(verzoeken.size(), 1u);
    const auto waarde = [&](const char *sleutel) { return verzoeken.front().find(sleutel)->second; };
    // The gateway has decoded the form, so the password must come out just as it was typed.
    EXPECT_EQ(waarde("PASSWORD"), "geheim&=?");
    EXPECT_EQ(waarde("BODY"), "Tulvermark SMS Alert : Testing");
    EXPECT_EQ(waarde("OPERATION"), "send");
}

TEST(SmsVenster, AddsTheMissingColumnsThenReadsWhatWasStored)
{
    testsupport::TestDM fx;
    core::TDMAlg alg{fx.dm};
    // Takes the columns away, to get a database from before they existed; the first window has to
    // put them back.
    for (const char *kolom : {"SMS_USER", "SMS_WW", "SMS_TEL"})
        fx.dm.ExecSQL(QStringLiteral("alter table ALGINST drop %1").arg(QString::fromLatin1(kolom)));
    {
        // Each window lives in its own block and is gone before the next opens, so what the next
        // one shows has to come from the database.
        TfrmSMS_Settings venster({fx.dm, alg, platform::installedDialogs()});
        EXPECT_EQ(venster.edGebruiker->text(), QStringLiteral("[Spryng gebruikersnaam]"));
        EXPECT_EQ(venster.edAfzender->text(), QStringLiteral("[uw mobiele nr]"));
        EXPECT_TRUE(venster.edWachtwoord->text().isEmpty());
    }
    {
        TfrmSMS_Settings venster({fx.dm, alg, platform::installedDialogs()});
        // The first window was closed without OKClick, so its hint texts were not stored; the
        // columns exist by now but are empty.
        EXPECT_TRUE(venster.edGebruiker->text().isEmpty());
        venster.edGebruiker->setText(QStringLiteral("kweker"));
        // An apostrophe would end a quoted SQL text early if it were pasted into the statement
        // unchanged.
        venster.edWachtwoord->setText(QStringLiteral("it's"));
        venster.edAfzender->setText(QStringLiteral("0612345678"));
        venster.OKClick();
    }
    TfrmSMS_Settings venster({fx.dm, alg, platform::installedDialogs()});
    EXPECT_EQ(venster.edWachtwoord->text(), QStringLiteral("it's"));
    // Nothing was typed here: the stored sender number is also offered as the destination of the
    // test message.
    EXPECT_EQ(venster.edBestemming->text(), QStringLiteral("0612345678"));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
}

TEST(Sms, TheNewOrderAlertGoesToTheGrowersOwnNumberOnlyWithAPassword)
{
    testsupport::TestDM fx;
    QTemporaryDir programmamap;
    // The file name is added straight after this text, so the slash at the end is needed.
    core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
    GatewayStandIn gateway("<html><body><p>>01<</p></body></html>");
    // This QSettings is a temporary: its destructor writes the ini file at the end of the
    // statement, before SmsAlert needs the address.
    QSettings(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("Sms/Verzendadres"), gateway.adres());

    // User name and number are filled in, so the missing password is the only reason left for
    // sending nothing.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set SMS_USER = 'kweker', SMS_WW = NULL, SMS_TEL = '0612345678'"));
    SmsAlert(fx.dm, QStringLiteral("Er is een nieuwe order "));
    EXPECT_TRUE(gateway.verzoeken().empty());

    fx.dm.ExecSQL(QStringLiteral("update ALGINST set SMS_WW = 'geheim'"));
    SmsAlert(fx.dm, QStringLiteral("Er is een nieuwe order "));
    const auto verzoeken = gateway.verzoeken();
    ASSERT_EQ(verzoeken.size(), 1u);
    const auto waarde = [&](const char *sleutel) { return verzoeken.front().find(sleutel)->second; };
    EXPECT_EQ(waarde("DESTINATION"), "0612345678");
    EXPECT_EQ(waarde("SENDER"), "0612345678");
    EXPECT_EQ(waarde("BODY"), "Er is een nieuwe order ");
    // ProgrammaMap is global and its folder disappears with this test, so it must not stay set for
    // the next one.
    core::ProgrammaMap.clear();
}

// "Testen" that the gateway does not accept names the reason after the
// window's own warning: the plain-http address the password must not go
// to, and the gateway's refusal code.
TEST(SmsVenster, ATestThatIsNotAcceptedSaysWhy)
{
    testsupport::TestDM fx;
    core::TDMAlg alg{fx.dm};
    QTemporaryDir programmamap;
    core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
    // Clears the global folder however the test ends. It is declared after programmamap and so
    // destroyed before it: the name is cleared before the folder is removed.
    struct Terugzetten {
        ~Terugzetten() { core::ProgrammaMap.clear(); }
    } terugzetten;
    GatewayStandIn gateway("<html><body><p>>110<</p></body></html>");
    // The first address is refused before anything is sent, the second reaches the gateway and
    // gets code 110. That is why the gateway has seen one request at the end.
    const std::pair<QString, QString> gevallen[] = {
        {QStringLiteral("http://sms.example/SyncTextService"),
         QStringLiteral("Het wachtwoord gaat alleen over https, niet naar http://sms.example/SyncTextService")},
        {gateway.adres(), QStringLiteral("De SMS-dienst weigert de aanvraag (code 110).")},
    };
    for (const auto &[adres, reden] : gevallen) {
        QSettings(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Sms/Verzendadres"), adres);
        // Drops the texts of the round before, so that the list below holds just the one warning
        // of this round.
        fx.dialogs.clear();
        TfrmSMS_Settings venster({fx.dm, alg, platform::installedDialogs()});
        venster.show();
        testsupport::typ(venster, QStringLiteral("Gebruikersnaam"), QStringLiteral("kweker"));
        testsupport::typ(venster, QStringLiteral("Wachtwoord"), QStringLiteral("geheim"));
        testsupport::typ(venster, QStringLiteral("Stuur test SMS naar telefoonnr"), QStringLiteral("0612345678"));
        testsupport::klik(venster, QStringLiteral("Testen"));
        EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
                  QStringList{QStringLiteral("Aanvraag is NIET correct ontvangen. Controleer de gegevens.\n") + reden});
    }
    EXPECT_EQ(gateway.verzoeken().size(), 1u); // none over plain http
}
