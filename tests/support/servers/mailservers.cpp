// Mail peers on 127.0.0.1 for tests (see mailservers.h).
#include "tests/support/servers/mailservers.h"

#include "tests/support/servers/ftpserver.h"
#include "tests/support/servers/serverproces.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace testsupport {

namespace {

// aiosmtpd in a thread; each mail becomes <n>.eml with <n>.json beside it
// holding the envelope. "tls": STARTTLS and AUTH required before MAIL.
// A recipient "onbekend@..." is refused, as a server refuses an unknown mailbox.
// A mail to "traag@..." is kept and then not answered for an hour: the
// sender never hears that it arrived (a line that breaks after the data).
// It listens on a socket bound before it starts, on a port the system picks,
// and says "ready <port>": no other process can take the port in between.
const char *const kSmtpServer = R"(
import asyncio, json, os, socket, ssl, sys, threading
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
folder, mode, cert, key, user, password = sys.argv[1:]
sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
sock.bind(("127.0.0.1", 0))
class BoundController(Controller):
    def _create_server(self):
        return self.loop.create_server(self._factory_invoker, sock=sock, ssl=self.ssl_context)
class Handler:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        base = os.path.join(folder, str(Handler.count))
        with open(base + ".eml.tmp", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos}, f)
        os.rename(base + ".eml.tmp", base + ".eml")
        if any(r.startswith("traag@") for r in envelope.rcpt_tos):
            await asyncio.sleep(3600)
        return "250 OK"
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("onbekend@"):
            return "550 5.1.1 Mailbox onbekend"
        envelope.rcpt_tos.append(address)
        return "250 OK"
def authenticator(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == user.encode() and auth_data.password == password.encode()
    return AuthResult(success=ok, handled=False)
kwargs = {}
if mode == "tls":
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    kwargs = dict(authenticator=authenticator, auth_required=True, auth_require_tls=True,
                  require_starttls=True, tls_context=ctx)
controller = BoundController(Handler(), hostname="127.0.0.1", port=sock.getsockname()[1], **kwargs)
controller.start()
print("ready", sock.getsockname()[1], flush=True)
threading.Event().wait()
)";

void wachtOpPoort(int port, const QString &naam, const std::function<bool()> &draaitNog)
{
    for (int poging = 0; poging < 1200; ++poging) { // up to half a minute on a busy machine
        QTcpSocket proef;
        proef.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (proef.waitForConnected(100))
            return;
        if (!draaitNog())
            break;
        QThread::msleep(25);
    }
    throw std::runtime_error((naam + QStringLiteral(" luistert niet op poort %1").arg(port)).toStdString());
}

void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(inhoud) != inhoud.size())
        throw std::runtime_error("kan " + pad.toStdString() + " niet schrijven");
}

// The key and certificate every test server of this process uses. An
// elliptic-curve key takes milliseconds to make (an RSA key of 2048 bits a
// noticeable part of a second), and one serves them all.
QString certificaatMap()
{
    static QTemporaryDir map;
    static const QString pad = [] {
        const QString sleutel = map.filePath(QStringLiteral("key.pem"));
        const QString certificaat = map.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), sleutel, QStringLiteral("-out"), certificaat,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl maakt geen testcertificaat: " + openssl.readAll().toStdString());
        // The POP3 server reads them after giving up root.
        QFile::setPermissions(map.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QFile::setPermissions(sleutel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
        return map.path();
    }();
    return pad;
}

} // namespace

TestCertificaat::TestCertificaat()
    : m_map(certificaatMap())
{
}

// ---- SMTP ----------------------------------------------------------------------

SmtpServer::SmtpServer(Soort soort)
{
    eindigtMetTest(m_server, SIGKILL);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QString::fromLatin1(kSmtpServer), m_map.path(),
                    soort == Soort::StartTlsMetLogin ? QStringLiteral("tls") : QStringLiteral("open"),
                    m_certificaat.certificaat(), m_certificaat.sleutel(), gebruiker(), wachtwoord()});
    if (!m_server.waitForStarted())
        throw std::runtime_error("de SMTP-server (python3 aiosmtpd) start niet");
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(10000))
            throw std::runtime_error("de SMTP-server start niet: " + m_server.readAll().toStdString());
    }
    const QByteArray gereed = m_server.readLine().trimmed();
    if (!gereed.startsWith("ready "))
        throw std::runtime_error("de SMTP-server start niet: " + gereed.toStdString() + m_server.readAll().toStdString());
    m_port = gereed.mid(6).toInt();
    wachtOpPoort(m_port, QStringLiteral("De SMTP-server"), [this] { return m_server.state() == QProcess::Running; });
}

SmtpServer::~SmtpServer()
{
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(1000);
}

QList<OntvangenMail> SmtpServer::mails() const
{
    QList<OntvangenMail> lijst;
    for (int n = 1;; ++n) {
        QFile eml(m_map.filePath(QStringLiteral("%1.eml").arg(n)));
        QFile envelop(m_map.filePath(QStringLiteral("%1.json").arg(n)));
        if (!eml.open(QIODevice::ReadOnly) || !envelop.open(QIODevice::ReadOnly))
            return lijst;
        const QJsonObject e = QJsonDocument::fromJson(envelop.readAll()).object();
        OntvangenMail mail;
        mail.van = e.value(QStringLiteral("from")).toString();
        for (const QJsonValue &aan : e.value(QStringLiteral("to")).toArray())
            mail.ontvangers << aan.toString();
        mail.tekst = eml.readAll();
        lijst << mail;
    }
}

// ---- POP3 ----------------------------------------------------------------------

Pop3Server::Pop3Server()
    : m_port(poortZonderServer())
    , m_tlsPort(poortZonderServer())
{
    const QString map = m_map->path();
    QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                   | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    for (const char *sub : {"run", "state", "home/Maildir/new", "home/Maildir/cur", "home/Maildir/tmp"})
        QDir(map).mkpath(QString::fromLatin1(sub));

    // As root dovecot runs its parts as its own users and the mailbox as nobody.
    const bool root = geteuid() == 0;
    const uid_t uid = root ? 65534 : geteuid();
    const gid_t gid = root ? 65534 : getegid();
    if (root) {
        for (const char *sub : {"home", "home/Maildir", "home/Maildir/new", "home/Maildir/cur", "home/Maildir/tmp"}) {
            if (chown(QFile::encodeName(QDir(map).filePath(QString::fromLatin1(sub))).constData(), uid, gid) != 0)
                throw std::runtime_error("chown van de POP3-mailbox mislukt");
        }
    }
    const QString ik = QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER"));
    schrijf(map + QStringLiteral("/passwd"), (gebruiker() + QStringLiteral(":{PLAIN}") + wachtwoord() + u'\n').toUtf8());
    // Ports are picked free but not held: another test may take one before
    // dovecot listens; then it starts again on fresh ports.
    // One login process serves every connection of the test, the readiness
    // probes included, instead of a new one per connection.
    for (int poging = 1;; ++poging) {
        const QString conf = QStringLiteral(R"(base_dir = %1/run
state_dir = %1/state
log_path = %1/dovecot.log
protocols = pop3
listen = 127.0.0.1
ssl = yes
ssl_cert = <%2
ssl_key = <%3
disable_plaintext_auth = no
auth_failure_delay = 0
default_internal_user = %4
default_login_user = %5
first_valid_uid = 1
passdb {
  driver = passwd-file
  args = %1/passwd
}
userdb {
  driver = static
  args = uid=%6 gid=%7 home=%1/home
}
mail_location = maildir:~/Maildir
pop3_uidl_format = %%08Xu%%08Xv
service pop3-login {
  chroot =
  service_count = 0
  inet_listener pop3 {
    port = %8
  }
  inet_listener pop3s {
    port = %9
    ssl = yes
  }
}
service anvil {
  chroot =
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
service stats {
  unix_listener stats-writer {
    mode = 0666
  }
}
)")
                                 .arg(map, m_certificaat.certificaat(), m_certificaat.sleutel(),
                                      root ? QStringLiteral("dovecot") : ik, root ? QStringLiteral("dovenull") : ik)
                                 .arg(uid)
                                 .arg(gid)
                                 .arg(m_port)
                                 .arg(m_tlsPort);
        schrijf(map + QStringLiteral("/dovecot.conf"), conf.toUtf8());

        // In the foreground it stays this process's child, so it ends with the
        // test; TERM lets it stop its own helper processes.
        eindigtMetTest(*m_dovecot, SIGTERM);
        m_dovecot->setProcessChannelMode(QProcess::MergedChannels);
        m_dovecot->start(QStringLiteral("/usr/sbin/dovecot"),
                        {QStringLiteral("-F"), QStringLiteral("-c"), map + QStringLiteral("/dovecot.conf")});
        if (!m_dovecot->waitForStarted())
            throw std::runtime_error("dovecot start niet");
        // It writes its pid file once it listens on both ports.
        const QString pidBestand = map + QStringLiteral("/run/master.pid");
        const auto gereed = [this, pidBestand] {
            QFile pid(pidBestand);
            return pid.open(QIODevice::ReadOnly) && pid.readAll().trimmed().toLongLong() == m_dovecot->processId();
        };
        for (int stap = 0; stap < 1200 && m_dovecot->state() == QProcess::Running && !gereed(); ++stap)
            m_dovecot->waitForFinished(25); // up to half a minute on a busy machine
        if (m_dovecot->state() == QProcess::Running && gereed())
            break;
        stopDovecot();
        const QByteArray uitvoer = m_dovecot->readAll();
        if (poging == 5 || !uitvoer.contains("Address already in use"))
            throw std::runtime_error("dovecot start niet: " + uitvoer.toStdString());
        m_port = poortZonderServer();
        m_tlsPort = poortZonderServer();
    }
    const auto draait = [this] { return m_dovecot->state() == QProcess::Running; };
    wachtOpPoort(m_port, QStringLiteral("De POP3-server"), draait);
    wachtOpPoort(m_tlsPort, QStringLiteral("De POP3S-server"), draait);
}

namespace {

struct StoppendePop3Server {
    std::unique_ptr<QProcess> dovecot;
    std::unique_ptr<QTemporaryDir> map; // goes only after dovecot (and its helpers) have gone
};

std::vector<StoppendePop3Server> &stoppendePop3Servers()
{
    static std::vector<StoppendePop3Server> servers;
    return servers;
}

} // namespace

Pop3Server::~Pop3Server()
{
    m_dovecot->terminate();
    stoppendePop3Servers().push_back({std::move(m_dovecot), std::move(m_map)});
}

void WachtOpGestoptePop3Servers()
{
    for (StoppendePop3Server &server : stoppendePop3Servers()) {
        if (!server.dovecot->waitForFinished(5000))
            server.dovecot->kill();
        server.dovecot->waitForFinished(1000);
    }
    stoppendePop3Servers().clear();
}

void Pop3Server::stopDovecot()
{
    // Its temporary folder goes only after it (and its helpers) have gone.
    m_dovecot->terminate();
    if (!m_dovecot->waitForFinished(5000))
        m_dovecot->kill();
    m_dovecot->waitForFinished(1000);
}

QString Pop3Server::maildir() const
{
    return m_map->filePath(QStringLiteral("home/Maildir"));
}

void Pop3Server::zetMail(const QByteArray &tekst)
{
    ++m_volgnummer;
    const QString naam = QStringLiteral("%1.M%2P%3.test").arg(1700000000 + m_volgnummer).arg(m_volgnummer).arg(getpid());
    const QString tijdelijk = maildir() + QStringLiteral("/tmp/") + naam;
    schrijf(tijdelijk, tekst);
    if (geteuid() == 0 && chown(QFile::encodeName(tijdelijk).constData(), 65534, 65534) != 0)
        throw std::runtime_error("chown van een testmail mislukt");
    if (!QFile::rename(tijdelijk, maildir() + QStringLiteral("/new/") + naam))
        throw std::runtime_error("testmail niet in de mailbox gezet");
}

int Pop3Server::aantalMails() const
{
    const auto tel = [this](const char *sub) {
        return int(QDir(maildir() + QLatin1Char('/') + QLatin1String(sub)).entryList(QDir::Files).size());
    };
    return tel("new") + tel("cur");
}

} // namespace testsupport
