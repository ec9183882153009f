#pragma once
// Mail peers on 127.0.0.1 for tests: an SMTP server (aiosmtpd) that keeps
// every mail it receives with its envelope, plain or with STARTTLS and
// AUTH LOGIN required, and a POP3 server (dovecot) with one mailbox on a
// plain and a TLS port. The SMTP server refuses every recipient whose address
// starts with "onbekend@" (550, an unknown mailbox), and keeps a mail to
// "traag@..." without ever answering it (the sender hangs after the data). Both use a certificate made for the test. A server
// that does not start throws, with the reason, so the test fails.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A self-signed certificate for "localhost" and 127.0.0.1, made once per
// test process and shared by its servers.
class TestCertificaat {
public:
    TestCertificaat();
    QString certificaat() const { return m_map + QStringLiteral("/cert.pem"); }
    QString sleutel() const { return m_map + QStringLiteral("/key.pem"); }

private:
    QString m_map;
};

struct OntvangenMail {
    QString van;          // envelope sender
    QStringList ontvangers; // envelope recipients
    QByteArray tekst;     // the mail as it came in (after the DATA dot-unstuffing)
};

class SmtpServer {
public:
    enum class Soort { Open, StartTlsMetLogin };
    explicit SmtpServer(Soort soort = Soort::Open);
    ~SmtpServer();
    SmtpServer(const SmtpServer &) = delete;
    SmtpServer &operator=(const SmtpServer &) = delete;

    int port() const { return m_port; }
    QString gebruiker() const { return QStringLiteral("kweker@tulp.nl"); }
    QString wachtwoord() const { return QStringLiteral("Smtp-7734-geheim"); }
    QString certificaat() const { return m_certificaat.certificaat(); }
    // Every mail received so far, in order of arrival.
    QList<OntvangenMail> mails() const;

private:
    TestCertificaat m_certificaat;
    QTemporaryDir m_map;
    QProcess m_server;
    int m_port = 0;
};

class Pop3Server {
public:
    Pop3Server();
    ~Pop3Server();
    Pop3Server(const Pop3Server &) = delete;
    Pop3Server &operator=(const Pop3Server &) = delete;

    int port() const { return m_port; }        // plain
    int tlsPort() const { return m_tlsPort; }  // TLS from the first byte
    QString gebruiker() const { return QStringLiteral("kweker"); }
    QString wachtwoord() const { return QStringLiteral("Pop-5521-geheim"); }
    QString certificaat() const { return m_certificaat.certificaat(); }

    // Puts a mail in the mailbox (as a new mail).
    void zetMail(const QByteArray &tekst);
    // The number of mails in the mailbox.
    int aantalMails() const;

private:
    QString maildir() const;
    void stopDovecot();

    TestCertificaat m_certificaat;
    std::unique_ptr<QTemporaryDir> m_map = std::make_unique<QTemporaryDir>();
    int m_port = 0;
    int m_tlsPort = 0;
    int m_volgnummer = 0;
    std::unique_ptr<QProcess> m_dovecot = std::make_unique<QProcess>();
};

// Waits until every POP3 server this process stopped has gone, and removes
// their folders. Dovecot takes about a second to stop (its log process waits
// that long): the servers finish stopping side by side while the tests go
// on, and main() waits for them once, after the tests.
void WachtOpGestoptePop3Servers();

} // namespace testsupport
