// FTP peers on 127.0.0.1 for tests (see ftpserver.h).
#include "tests/support/servers/ftpserver.h"

#include "tests/support/servers/serverproces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <stdexcept>

namespace testsupport {

namespace {

// pyftpdlib's stand-alone server, read-only for one user, except that a
// refused login is answered at once instead of after three seconds. It binds
// a port the system picks before it says which ("ready <port>"), so no other
// process can take the port in between.
const char *const kServer = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
folder, user, password = sys.argv[1:]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm="elr")
FTPHandler.authorizer = authorizer
FTPHandler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print("ready", server.address[1], flush=True)
server.serve_forever()
)";

} // namespace

int poortZonderServer()
{
    QTcpServer proef;
    proef.listen(QHostAddress::LocalHost, 0);
    return proef.serverPort();
}

FtpServer::FtpServer()
{
    // Its log is not needed, and an unread pipe would stall it; stdout
    // carries only the line that names the port.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    eindigtMetTest(m_server, SIGKILL);
    m_server.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QString::fromLatin1(kServer), m_map.path(), gebruiker(), wachtwoord()});
    if (!m_server.waitForStarted())
        throw std::runtime_error("the FTP server does not start");
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(30000))
            throw std::runtime_error("the FTP server does not say its port");
    }
    const QByteArray gereed = m_server.readLine().trimmed();
    if (!gereed.startsWith("ready "))
        throw std::runtime_error("the FTP server does not start: " + gereed.toStdString());
    m_port = gereed.mid(6).toInt();
    for (int poging = 0; poging < 600; ++poging) { // up to half a minute on a busy machine
        QTcpSocket proef;
        proef.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (proef.waitForConnected(100))
            return;
        if (m_server.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    throw std::runtime_error("the FTP server does not listen");
}

FtpServer::~FtpServer()
{
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(1000);
}

void FtpServer::zetBestand(const QString &pad, const QByteArray &inhoud)
{
    const QString doel = m_map.filePath(pad);
    QDir().mkpath(QFileInfo(doel).absolutePath());
    QFile bestand(doel);
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(inhoud) != inhoud.size())
        throw std::runtime_error("cannot write " + doel.toStdString());
}

StilleServer::StilleServer()
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no port for the silent server");
}

} // namespace testsupport
