// Mail transport against real servers on 127.0.0.1: aiosmtpd (open, and with
// STARTTLS and AUTH LOGIN required) and dovecot POP3 (plain and TLS).
#include "core/mail/mailbericht.h"
#include "core/mail/mailinstellingen.h"
#include "core/mail/mailopmaak.h"
#include "core/mail/mailtransport.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/system/logging.h"
#include "tests/support/servers/ftpserver.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdm.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <tuple>

using namespace core;
using testsupport::Pop3Server;
using testsupport::SmtpServer;

namespace {

// A set time with an offset of 3600 seconds, so that the Date header is the same on each machine
// and in each time zone: 09:30:05 +0100.
const QDateTime kMoment(QDate(2026, 12, 14), QTime(9, 30, 5), QTimeZone(3600));

// The base is an open connection without TLS or login; tests that need those switch them on in
// their own copy.
MailInstellingen smtpInstellingen(const SmtpServer &server)
{
    MailInstellingen m;
    m.vanAdres = QStringLiteral("kweker@tulp.nl");
    m.vanNaam = QStringLiteral("Kwekerij de Tulp");
    m.smtpHost = QStringLiteral("127.0.0.1");
    m.smtpPoort = server.port();
    // The limit keeps a test from hanging when a server does not answer.
    m.tijdslimiet = std::chrono::seconds(10);
    return m;
}

MailInstellingen pop3Instellingen(const Pop3Server &server, bool tls)
{
    MailInstellingen m;
    m.pop3Host = QStringLiteral("127.0.0.1");
    // The TLS choice picks the port as well as the flag. The two must agree, since the TLS port
    // expects a handshake from the first byte.
    m.pop3Poort = tls ? server.tlsPort() : server.port();
    m.pop3Gebruiker = server.gebruiker();
    m.pop3Wachtwoord = server.wachtwoord();
    m.pop3Tls = tls;
    // The server's own certificate is given as the authority. Tests that want it distrusted have
    // to clear this field.
    m.caBestand = server.certificaat();
    m.tijdslimiet = std::chrono::seconds(10);
    return m;
}

// The returned path is valid as long as the temporary directory lives, so the caller must keep
// that object until the mail is sent. The file is closed when the function returns, which writes
// its contents out before anyone reads them.
QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const QByteArray &inhoud)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    return pad;
}

// This builds a mail as a server would hold it: a text part and one base64 attachment. Base64
// keeps the line ends of the attachment apart from those of the mail, so a test can compare the
// decoded bytes exactly.
QByteArray testmail(const QString &id, const QString &onderwerp, const QByteArray &bijlage)
{
    // %1 is the message id and %2 the subject, although the subject comes first in the text. Both
    // are filled in by one call, so a percent sign in the first value is not taken for a
    // placeholder. The id in the Received line is the kind Get_MessageID can append.
    return QStringLiteral("Return-Path: <edi@veiling.nl>\r\n"
                          "Received: from mx.veiling.nl by mail.tulp.nl with ESMTP id 4F2A1B; Mon, 14 Dec 2026 08:00:00 +0100\r\n"
                          "From: Veiling EDI <edi@veiling.nl>\r\n"
                          "To: kweker@tulp.nl\r\n"
                          "Subject: %2\r\n"
                          "Date: Mon, 14 Dec 2026 08:00:00 +0100\r\n"
                          "Message-ID: %1\r\n"
                          "MIME-Version: 1.0\r\n"
                          "Content-Type: multipart/mixed; boundary=\"grens\"\r\n"
                          "\r\n"
                          "--grens\r\n"
                          "Content-Type: text/plain\r\n"
                          "\r\n"
                          "Zie bijlage.\r\n"
                          "--grens\r\n"
                          "Content-Type: application/EDIFACT; name=aperak.txt\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment; filename=\"aperak.txt\"\r\n"
                          "\r\n")
               .arg(id, onderwerp)
               .toUtf8()
        + bijlage.toBase64() + "\r\n--grens--\r\n";
}

} // namespace

TEST(MailTransport, MessageFileGoesAsOneAttachedBodyByteForByte)
{
    SmtpServer server;
    QTemporaryDir map;
    // The last line starts with a dot on purpose. SMTP doubles such a dot on the way and the
    // server takes one off again, so the text must arrive with a single dot.
    const QString bestand = schrijfBestand(map, QStringLiteral("141226.1.txt"), "UNA:+.? '\r\nUNB+UNOA:3'\r\n.UNZ+1'\r\n");
    MailInstellingen m = smtpInstellingen(server);
    m.blindeKopieen = {QStringLiteral("kopie@tulp.nl")};

    EXPECT_NO_THROW(MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("FLOWAV;QUB"),
                                         QStringLiteral("boekhouding@tulp.nl"), kMoment));

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].van, QStringLiteral("kweker@tulp.nl"));
    // The envelope holds the To address, the copy and the blind copy, in that order. The blind
    // copy appears only here, not in the headers expected below.
    EXPECT_EQ(mails[0].ontvangers, (QStringList{QStringLiteral("edi@veiling.nl"), QStringLiteral("boekhouding@tulp.nl"),
                                                QStringLiteral("kopie@tulp.nl")}));
    // The file itself is the body, without parts around it, and its name comes from the path. The
    // sender's name is quoted and the date is kMoment.
    const QByteArray verwacht = "From: \"Kwekerij de Tulp\" <kweker@tulp.nl>\r\n"
                                "To: edi@veiling.nl\r\n"
                                "Cc: boekhouding@tulp.nl\r\n"
                                "Subject: FLOWAV;QUB\r\n"
                                "Date: Mon, 14 Dec 2026 09:30:05 +0100\r\n"
                                "MIME-Version: 1.0\r\n"
                                "Content-Type: Application/EDIFACT; name=141226.1.txt\r\n"
                                "Content-Transfer-Encoding: 7BIT\r\n"
                                "Content-Disposition: attachment; filename=\"141226.1.txt\"\r\n"
                                "X-Mailer: Application/EDIFACT\r\n"
                                "\r\n"
                                "UNA:+.? '\r\n"
                                "UNB+UNOA:3'\r\n"
                                ".UNZ+1'\r\n";
    // The whole mail is compared, so one extra header, or a Bcc line that gives away the blind
    // copy, makes this fail.
    EXPECT_EQ(mails[0].tekst, verwacht);
}

TEST(MailTransport, EmptyAddressIsRefusedWithoutSending)
{
    auto &dialogs = testsupport::ScriptedDialogs::install();
    SmtpServer server;
    try {
        // Two spaces count as an empty address. The file does not exist, so getting this message
        // and not a file error shows that the address is checked before the file is opened.
        MailBestandVersturen(smtpInstellingen(server), QStringLiteral("/niet/nodig.txt"), QStringLiteral("  "),
                             QStringLiteral("FLOWAV;QUB"));
        // This is reached only when nothing was thrown; without it a call that simply returned
        // would pass.
        ADD_FAILURE() << "an empty address was not refused";
    } catch (const MailFout &fout) {
        EXPECT_STREQ(fout.what(), "emailadres niet opgegeven. Versturen is niet mogelijk.");
    }
    // The reason travels to the caller, who reports the message as not sent.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(server.mails().isEmpty());
}

TEST(MailTransport, HeaderValuesCannotAddHeaders)
{
    // The line breaks sit in the sender name and the subject, two values that can come from
    // settings or from a received mail.
    MailKop kop{QStringLiteral("a@b.nl"), QStringLiteral("Naam\r\nBcc: x@y.nl"), {}, {QStringLiteral("c@d.nl")}, {},
                QStringLiteral("Onderwerp\r\nX-Extra: ja"), kMoment};
    // BestandsmailTekst only builds the text, so no server is needed to look at the headers.
    const QByteArray tekst = BestandsmailTekst(kop, QStringLiteral("a\".txt"), {});
    EXPECT_FALSE(tekst.contains("\r\nBcc:"));
    EXPECT_FALSE(tekst.contains("\r\nX-Extra:"));
    // CR and LF each become a space, which is why two spaces stand between the words. The text
    // after them stays, but as part of the subject.
    EXPECT_TRUE(tekst.contains("Subject: Onderwerp  X-Extra: ja\r\n"));
}

namespace {

// A self-signed certificate of another server, for "localhost" as well.
QString anderCertificaat(const QTemporaryDir &map)
{
    QProcess openssl;
    // openssl writes its errors to the error channel; merging the channels lets readAll below show
    // them when the command fails.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   map.filePath(QStringLiteral("ander.key")), QStringLiteral("-out"), map.filePath(QStringLiteral("ander.pem")),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
    // The order of the two conditions matters: the exit code means something only once the process
    // has finished.
    EXPECT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAll().toStdString();
    return map.filePath(QStringLiteral("ander.pem"));
}

} // namespace

// STARTTLS with AUTH LOGIN: the certificate is checked against the given
// authority. A self-signed server passes only by its own certificate named
// as the one to trust ("ZelfOndertekendToestaan"), never by another one and
// never without one: checking is not switched off.
TEST(MailTransport, StartTlsWithLoginChecksCertificateAndPassword)
{
    SmtpServer server(SmtpServer::Soort::StartTlsMetLogin);
    QTemporaryDir map;
    const QString bestand = schrijfBestand(map, QStringLiteral("b.txt"), "UNZ+1'\r\n");
    const QString ander = anderCertificaat(map);
    // Each case says how the client is set up, whether the mail must arrive and, where it matters,
    // which text the refusal must contain.
    struct Geval {
        const char *naam;
        bool tls;
        bool metCa;
        QString zelfOndertekend;
        QString wachtwoord;
        bool verstuurd;
        const char *reden = nullptr; // what the refusal says, in Dutch
    };
    const char *zelfOndertekendToestaan = "een zelfondertekende mailserver wordt vertrouwd als zijn eigen certificaat (PEM-bestand) genoemd is "
                                          "bij ZelfOndertekendToestaan in de groep [Mail] van Standaardinstellingen.ini";
    // A named self-signed certificate takes the place of the authority and does not add to it:
    // with the right authority and another certificate named, sending still fails. The last two
    // cases fail for other reasons, the password and the absence of TLS, so no certificate advice
    // is expected there.
    const Geval gevallen[] = {
        {"authority given", true, true, {}, server.wachtwoord(), true},
        {"unknown authority", true, false, {}, server.wachtwoord(), false, zelfOndertekendToestaan},
        {"self-signed, its own certificate named", true, false, server.certificaat(), server.wachtwoord(), true},
        {"self-signed, another certificate named", true, false, ander, server.wachtwoord(), false, zelfOndertekendToestaan},
        {"self-signed, another certificate beside the right authority", true, true, ander, server.wachtwoord(), false, zelfOndertekendToestaan},
        {"wrong password", true, true, {}, QStringLiteral("fout"), false},
        {"no TLS while the server requires it", false, true, {}, server.wachtwoord(), false},
    };
    // One server serves all cases and keeps its mails, so this counts how many must have arrived
    // so far.
    int verstuurd = 0;
    for (const Geval &g : gevallen) {
        // The settings are built anew for each case, so nothing carries over from the one before.
        MailInstellingen m = smtpInstellingen(server);
        m.smtpTls = g.tls;
        m.authenticeren = true;
        m.smtpGebruiker = server.gebruiker();
        m.smtpWachtwoord = g.wachtwoord;
        m.caBestand = g.metCa ? server.certificaat() : QString();
        m.zelfOndertekendCertificaat = g.zelfOndertekend;
        if (g.verstuurd) {
            EXPECT_NO_THROW(MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("CLOCKT;QUB"))) << g.naam;
            ++verstuurd;
        } else {
            try {
                MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("CLOCKT;QUB"));
                ADD_FAILURE() << g.naam << ": sent";
            } catch (const MailFout &fout) {
                const QString tekst = QString::fromUtf8(fout.what());
                // The refused certificate names the setting that trusts a
                // self-signed server; libcurl's English stays in the log.
                if (g.reden) {
                    // The text must point to the setting by name, so that the grower knows what to
                    // fill in.
                    EXPECT_TRUE(tekst.contains(QString::fromUtf8(g.reden))) << g.naam << ": " << tekst.toStdString();
                    // The comparison ignores case. The Dutch "certificaat" does not contain
                    // "certificate", so the expected text itself passes.
                    for (const char *engels : {"SSL", "certificate", "failed", "verify"})
                        EXPECT_FALSE(tekst.contains(QLatin1String(engels), Qt::CaseInsensitive)) << g.naam << ": " << tekst.toStdString();
                }
            }
        }
        // The count is checked after refused cases too, which shows that a refusal did not deliver
        // the mail after all.
        EXPECT_EQ(server.mails().size(), verstuurd) << g.naam;
    }

    // The same over POP3 with TLS from the first byte.
    Pop3Server pop3;
    for (const auto &[naam, zelfOndertekend, gelukt] :
         {std::tuple{"pop3: its own certificate named", pop3.certificaat(), true}, std::tuple{"pop3: another certificate", ander, false},
          std::tuple{"pop3: none", QString(), false}}) {
        MailInstellingen m = pop3Instellingen(pop3, true);
        // pop3Instellingen has filled in the server's certificate as authority. With that gone,
        // only the self-signed setting decides, and the last case has neither.
        m.caBestand.clear();
        m.zelfOndertekendCertificaat = zelfOndertekend;
        QStringList ids;
        if (gelukt)
            EXPECT_NO_THROW(MailboxGewijzigd(m, {}, ids)) << naam;
        else
            EXPECT_THROW(MailboxGewijzigd(m, {}, ids), MailFout) << naam;
    }
}

TEST(MailTransport, PasswordsNeverReachTheLog)
{
    SmtpServer smtp(SmtpServer::Soort::StartTlsMetLogin);
    Pop3Server pop3;
    QStringList regels;
    // The sink receives each log entry and stores it as the formatted line, the form in which a
    // password would be readable. It refers to the local list, so it has to be removed before that
    // list disappears.
    const int sink = platform::Log::addSink([&](const platform::LogEntry &e) { regels << platform::formatLogLine(e); });
    QTemporaryDir map;
    const QString bestand = schrijfBestand(map, QStringLiteral("c.txt"), "UNZ+1'\r\n");
    MailInstellingen m = smtpInstellingen(smtp);
    m.smtpTls = true;
    m.authenticeren = true;
    m.smtpGebruiker = smtp.gebruiker();
    m.smtpWachtwoord = smtp.wachtwoord();
    m.caBestand = smtp.certificaat();
    // Both protocols run with a right and a wrong password, since a failed login takes another
    // path and logs other text than a successful one.
    MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("FLOWAV;QUB"));
    m.smtpWachtwoord = QStringLiteral("Fout-1234-wachtwoord");
    EXPECT_THROW(MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("FLOWAV;QUB")), MailFout);
    QStringList ids;
    MailboxGewijzigd(pop3Instellingen(pop3, true), {}, ids);
    MailInstellingen fout = pop3Instellingen(pop3, false);
    fout.pop3Wachtwoord = QStringLiteral("Pop-fout-9999");
    EXPECT_THROW(MailboxGewijzigd(fout, {}, ids), MailFout);
    platform::Log::removeSink(sink);

    // Without this check the test would also pass when nothing was logged at all.
    ASSERT_FALSE(regels.isEmpty());
    const QString alles = regels.join(u'\n');
    for (const QString &geheim : {smtp.wachtwoord(), QStringLiteral("Fout-1234-wachtwoord"), pop3.wachtwoord(),
                                  QStringLiteral("Pop-fout-9999")}) {
        EXPECT_FALSE(alles.contains(geheim)) << qPrintable(geheim);
        // AUTH LOGIN sends the password in base64, which anyone can turn back, so that form may
        // not appear either.
        EXPECT_FALSE(alles.contains(QString::fromLatin1(geheim.toUtf8().toBase64()))) << qPrintable(geheim);
    }
}

// A password this workstation cannot read is never tried on the server: the
// grower hears that the key is missing, not that the login failed.
TEST(MailTransport, AnUnreadablePasswordIsNotTriedAndTheMissingKeyIsTold)
{
    const QString reden = QStringLiteral("De opgeslagen wachtwoorden van deze database zijn niet te lezen: het sleutelbestand x ontbreekt.");
    Pop3Server pop3;
    MailInstellingen m = pop3Instellingen(pop3, false);
    // The password in these settings is the right one, so a login would succeed. That the call
    // still throws shows that a filled reason stops it before the password is used.
    m.pop3WachtwoordOnleesbaar = reden;
    QStringList ids;
    try {
        MailboxGewijzigd(m, {}, ids);
        ADD_FAILURE() << "logged in";
    } catch (const GeenSleutel &fout) {
        // The exception carries the stored reason unchanged behind a short introduction, so the
        // grower reads the name of the key file.
        EXPECT_EQ(QString::fromUtf8(fout.what()), QStringLiteral("Mail ophalen niet mogelijk: ") + reden);
    }
    EXPECT_TRUE(ids.isEmpty());
    // Fetching says so once, without sending the grower to the account settings.
    auto &dialogs = testsupport::ScriptedDialogs::install();
    // MailsOphalen catches the exception itself, shows it in one dialog and returns an empty list,
    // while MailboxGewijzigd above lets it through to its caller.
    EXPECT_TRUE(MailsOphalen(dialogs, m, ids).isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Mail ophalen niet mogelijk: ") + reden});

    SmtpServer smtp(SmtpServer::Soort::StartTlsMetLogin);
    MailInstellingen s = smtpInstellingen(smtp);
    s.smtpTls = true;
    s.authenticeren = true;
    s.caBestand = smtp.certificaat();
    s.smtpGebruiker = smtp.gebruiker();
    // The SMTP side has its own reason field. The password is left empty here, and the refusal
    // must still be about the key and not about the login.
    s.smtpWachtwoordOnleesbaar = reden;
    QTemporaryDir map;
    EXPECT_THROW(MailBestandVersturen(s, schrijfBestand(map, QStringLiteral("e.txt"), "x\r\n"), QStringLiteral("c@d.nl"),
                                      QStringLiteral("FLOWAV;QUB")),
                 GeenSleutel);
    EXPECT_TRUE(smtp.mails().isEmpty());
}

TEST(MailTransport, UnreachableServerIsAnError)
{
    MailInstellingen m;
    m.smtpHost = QStringLiteral("127.0.0.1");
    // Nothing listens on this port, so the connection itself fails and must surface as a MailFout,
    // like a refusal by a server.
    m.smtpPoort = testsupport::poortZonderServer();
    m.vanAdres = QStringLiteral("a@b.nl");
    QTemporaryDir map;
    const QString bestand = schrijfBestand(map, QStringLiteral("d.txt"), "x\r\n");
    EXPECT_THROW(MailBestandVersturen(m, bestand, QStringLiteral("c@d.nl"), QStringLiteral("FLOWAV;QUB")), MailFout);
}

// Fetching, the change check and deleting by message id, over plain POP3 and TLS.
TEST(MailTransport, Pop3FetchCheckAndDelete)
{
    // Each round starts with a new server and new dialogs, because the steps below empty the
    // mailbox.
    for (const bool tls : {false, true}) {
        auto &dialogs = testsupport::ScriptedDialogs::install();
        Pop3Server server;
        server.zetMail(testmail(QStringLiteral("<een@veiling.nl>"), QStringLiteral("APERAK"), "UNA:+.? '\r\nUNZ+1'\r\n"));
        server.zetMail(testmail(QStringLiteral("<twee@veiling.nl>"), QStringLiteral("PTYVWD"), "UNB'\r\n"));
        const MailInstellingen m = pop3Instellingen(server, tls);

        QStringList ids;
        // The second argument is the list of ids known from last time. It is empty and the mailbox
        // holds two mails, so the answer is changed, and ids is filled with what is there now.
        EXPECT_TRUE(MailboxGewijzigd(m, {}, ids)) << tls;
        ASSERT_EQ(ids.size(), 2);
        QStringList opnieuw;
        // The known ids are passed as one text with commas between them. Even when nothing
        // changed, the third argument is filled with the present ids.
        EXPECT_FALSE(MailboxGewijzigd(m, ids.join(u','), opnieuw));
        EXPECT_EQ(opnieuw, ids);

        QStringList opgehaaldeIds;
        const QList<MailBericht> mails = MailsOphalen(dialogs, m, opgehaaldeIds);
        EXPECT_EQ(opgehaaldeIds, ids);
        ASSERT_EQ(mails.size(), 2);
        EXPECT_EQ(mails[0].onderwerp, QStringLiteral("APERAK"));
        EXPECT_EQ(mails[0].afzenderAdres, QStringLiteral("edi@veiling.nl"));
        EXPECT_EQ(mails[0].afzenderNaam, QStringLiteral("Veiling EDI"));
        EXPECT_EQ(Get_MessageID(mails[0]), QStringLiteral("<een@veiling.nl>"));
        // The uidl is the id the POP3 server gives a mail and is not the Message-ID header.
        // Fetching one mail and deleting both go by the uidl.
        EXPECT_EQ(mails[0].uidl, ids[0]);
        EXPECT_TRUE(mails[0].heeftDelen);
        // The attachment comes back decoded, with the same bytes that testmail encoded.
        EXPECT_EQ(mails[0].bijlagen, QList<QByteArray>{"UNA:+.? '\r\nUNZ+1'\r\n"});
        EXPECT_EQ(MailOphalen(m, ids[1]).onderwerp, QStringLiteral("PTYVWD"));
        EXPECT_EQ(server.aantalMails(), 2); // fetching deletes nothing

        // One of the two unique ids is no longer there: one deleted, the other named with why not.
        const platform::Uitkomsten deels = MailsVerwijderen(m, {ids[0], QStringLiteral("weg")});
        // The outcomes keep the order of the ids passed in, so index 1 is the unknown one. An
        // unknown id does not stop the deletion of the others.
        EXPECT_EQ(deels.aantalGelukt(), 1);
        ASSERT_EQ(deels.aantalMislukt(), 1);
        EXPECT_EQ(deels.items()[1].item, QStringLiteral("weg"));
        EXPECT_EQ(deels.items()[1].reden, QStringLiteral("Mail staat niet (meer) op de server"));
        EXPECT_EQ(server.aantalMails(), 1);
        EXPECT_TRUE(MailsVerwijderen(m, {ids[1]}).allesGelukt());
        EXPECT_EQ(server.aantalMails(), 0);
        EXPECT_TRUE(dialogs.questions().empty());
    }
}

TEST(MailTransport, FetchErrorIsReportedAndDeleteAnswersFalse)
{
    auto &dialogs = testsupport::ScriptedDialogs::install();
    Pop3Server server;
    MailInstellingen m = pop3Instellingen(server, false);
    m.pop3Wachtwoord = QStringLiteral("fout");
    QStringList ids;
    EXPECT_TRUE(MailsOphalen(dialogs, m, ids).isEmpty());
    // The text, then the server's reason.
    const QStringList fouten = dialogs.texts(testsupport::ScriptedDialogs::Kind::Error);
    ASSERT_EQ(fouten.size(), 1);
    EXPECT_TRUE(fouten.first().startsWith(QStringLiteral("Fout bij ophalen van mail. Controleer uw account-instellingen\n\n")));
    // The start was checked above; a longer text means that something from the server follows the
    // two line ends.
    EXPECT_GT(fouten.first().size(), QStringLiteral("Fout bij ophalen van mail. Controleer uw account-instellingen\n\n").size());
    // A refused login fails the deletion with the server's reason.
    const platform::Uitkomsten verwijderd = MailsVerwijderen(m, {QStringLiteral("1")});
    // Deleting does not throw when the login fails. Each id that could not be removed is listed
    // with its reason, so the caller must look at the outcome.
    ASSERT_EQ(verwijderd.aantalMislukt(), 1);
    EXPECT_FALSE(verwijderd.items()[0].reden.isEmpty());
    MailInstellingen tls = pop3Instellingen(server, true);
    tls.caBestand.clear(); // the test certificate is signed by nobody the system knows
    // MailOphalen has no dialogs to report to, so the error reaches the caller as an exception,
    // unlike with MailsOphalen.
    EXPECT_THROW(MailOphalen(tls, QStringLiteral("x")), MailFout);
}

TEST(MailBericht, MessageIdIsExtendedWhenItCannotTellMailsApart)
{
    // The part that can be appended is the word after "id" up to the semicolon, here 4F2A1B.
    const QStringList received{QStringLiteral("Received: from mx by mail with ESMTP id 4F2A1B; Mon, 14 Dec 2026 08:00:00 +0100")};
    struct Geval {
        QString messageId;
        QString onderwerp;
        QString verwacht;
    };
    // The message id stays as it is unless it is empty or says the same as the subject, because
    // then many mails would share it. Brackets of either kind and case do not count in that
    // comparison: "aperak:vba" equals "APERAK:VBA" and becomes "aperak:vba4F2A1B". The result
    // keeps the id as it was written.
    const Geval gevallen[] = {
        {QStringLiteral("<abc@x.nl>"), QStringLiteral("APERAK"), QStringLiteral("<abc@x.nl>")},
        {QStringLiteral("<APERAK:VBA>"), QStringLiteral("APERAK:VBA"), QStringLiteral("<APERAK:VBA>4F2A1B")},
        {QStringLiteral("aperak:vba"), QStringLiteral("APERAK:VBA"), QStringLiteral("aperak:vba4F2A1B")},
        {QString(), QStringLiteral("PTYVWD"), QStringLiteral("4F2A1B")},
        {QStringLiteral("[PTYVWD]"), QStringLiteral("PTYVWD"), QStringLiteral("[PTYVWD]4F2A1B")},
    };
    for (const Geval &g : gevallen) {
        MailBericht mail;
        mail.kopregels = received;
        // The header line is added to the raw lines as well as to the parsed field, so both say
        // the same, as they would after reading a real mail.
        mail.kopregels << QStringLiteral("Message-ID: ") + g.messageId;
        mail.messageId = g.messageId;
        mail.onderwerp = g.onderwerp;
        EXPECT_EQ(Get_MessageID(mail), g.verwacht) << qPrintable(g.messageId);
    }
}

TEST(MailBericht, ReadsFoldedHeadersAndAOnePartBody)
{
    // The Received header is spread over two lines, and the second one starts with a space, which
    // marks it as a continuation.
    const MailBericht mail = LeesMail("Received: from a\r\n by b with SMTP id 77Z; Mon, 14 Dec 2026\r\n"
                                      "Subject: CLOCKT\r\nMessage-ID: CLOCKT\r\n"
                                      "Content-Type: Application/EDIFACT; name=e.txt\r\n\r\nUNB'\r\nUNZ'\r\n");
    // The line break and the space after it become one space, so the id can be found in a single
    // line.
    EXPECT_EQ(mail.kopregels.value(0), QStringLiteral("Received: from a by b with SMTP id 77Z; Mon, 14 Dec 2026"));
    EXPECT_FALSE(mail.heeftDelen);
    // Without parts the body is the message itself. It goes into tekst unchanged, including the
    // line end at its close.
    EXPECT_EQ(mail.tekst, QByteArray("UNB'\r\nUNZ'\r\n"));
    // The message id equals the subject, so the id from the joined Received line is appended:
    // CLOCKT and 77Z.
    EXPECT_EQ(Get_MessageID(mail), QStringLiteral("CLOCKT77Z"));
}

// The blind copies and the TLS choice as the settings row gives them.
TEST(MailInstellingen, BlindCopiesAndTlsFromTheSettingsRow)
{
    testsupport::TestDM fx;
    struct Geval {
        // A null smtpSsl means that the column has no value, which is not the same as "N".
        const char *emailCc, *cc1, *cc2, *cc3, *smtpSsl, *poort;
        QStringList bcc;
        bool tls;
    };
    // An explicit J or N decides on TLS whatever the port. Only without a value does the port
    // count: 587 gives TLS and 25 does not. The blind copies need EMAIL_CC to be J; empty columns
    // are skipped and spaces around an address are removed.
    const Geval gevallen[] = {
        {"J", "", "twee@tulp.nl", "drie@tulp.nl", nullptr, "587", {QStringLiteral("twee@tulp.nl"), QStringLiteral("drie@tulp.nl")}, true},
        {"N", "een@tulp.nl", "", "", "N", "587", {}, false},
        {"J", " een@tulp.nl ", "", "", "J", "25", {QStringLiteral("een@tulp.nl")}, true},
        {"J", "", "", "", nullptr, "25", {}, false},
    };
    platform::Dataset *alg = fx.dm.cdsAlginst;
    for (const Geval &g : gevallen) {
        alg->edit();
        // A null pointer clears the field to a real null. Writing an empty string instead would
        // not test the case in which the choice was never stored.
        const auto zet = [&](const char *kolom, const char *waarde) {
            platform::Field &veld = alg->fieldByName(QString::fromLatin1(kolom));
            if (waarde)
                veld.setAsString(QString::fromLatin1(waarde));
            else
                veld.clear();
        };
        // All six columns are written for each case, because the cases share one record and would
        // otherwise inherit values from the one before.
        zet("EMAIL_CC", g.emailCc);
        zet("CC_1", g.cc1);
        zet("CC_2", g.cc2);
        zet("CC_3", g.cc3);
        zet("SMTP_SSL", g.smtpSsl);
        zet("SNMTP_PORT", g.poort);
        alg->post();
        // The settings are read after the post, so they come from the stored record and not from
        // an edit in progress.
        const MailInstellingen m = MailInstellingenUitAlginst(fx.dm);
        EXPECT_EQ(m.blindeKopieen, g.bcc) << g.cc1 << g.cc2;
        EXPECT_EQ(m.smtpTls, g.tls) << g.smtpSsl << g.poort;
        EXPECT_TRUE(m.zelfOndertekendCertificaat.isEmpty());
    }
}

TEST(MailTransport, ForwardingSendsTheOriginalAndADescription)
{
    SmtpServer server;
    MailInstellingen m = smtpInstellingen(server);
    m.leverancierAdres = QStringLiteral("support@leverancier.nl");
    // The mail is parsed from the same kind of text a server would deliver, so forwarding works on
    // fields that LeesMail filled in.
    const MailBericht origineel = LeesMail(testmail(QStringLiteral("<een@veiling.nl>"), QStringLiteral("ORDERS;QUB"), "UNB'\r\n"));

    MailDoorsturenNaarLeverancier(m, origineel, QStringLiteral("FW:"), kMoment);

    const auto mails = server.mails();
    // Forwarding sends two separate mails: first the forwarded one, then one that describes it.
    // The order matters, since the subject of the second refers to the mail before it.
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("support@leverancier.nl")});
    // The sent text is read back with LeesMail, so the test checks what a receiver would see and
    // not the exact layout.
    const MailBericht doorgestuurd = LeesMail(mails[0].tekst);
    // The old subject is put in brackets behind the given prefix, without a space between them.
    EXPECT_EQ(doorgestuurd.onderwerp, QStringLiteral("FW:(ORDERS;QUB)"));
    EXPECT_EQ(doorgestuurd.afzenderAdres, QStringLiteral("kweker@tulp.nl"));
    EXPECT_EQ(doorgestuurd.bijlagen, QList<QByteArray>{"UNB'\r\n"});
    const MailBericht info = LeesMail(mails[1].tekst);
    EXPECT_EQ(info.onderwerp, QStringLiteral("Kwekerinfo bij vorige mail"));
    // The description repeats the subject and the sender of the received mail, because the
    // forwarded one carries the grower's address as its sender.
    EXPECT_TRUE(info.tekst.contains("SUBJECT  :   ORDERS;QUB\r\n"));
    EXPECT_TRUE(info.tekst.contains("from address :   edi@veiling.nl\r\n"));
}
