#include "tests/support/servers/firebirdserver.h"

#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"
#include "tests/support/servers/serverproces.h"
#include "tests/support/database/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <stdexcept>

namespace testsupport {

namespace {

int vrijePoort()
{
    QTcpServer proef;
    proef.listen(QHostAddress::LocalHost, 0);
    return proef.serverPort();
}

void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
        throw std::runtime_error("cannot write " + pad.toStdString());
}

} // namespace

FirebirdServer::FirebirdServer(const QString &sysdbaWachtwoord)
    : m_wachtwoord(sysdbaWachtwoord)
    , m_port(vrijePoort())
{
    ensureFirebirdRoot();
    const QString root = m_root.path();
    // The same private root as the program's, plus what a server needs.
    const QByteArray vorigeRoot = qgetenv("FIREBIRD");
    const QByteArray vorigeLock = qgetenv("FIREBIRD_LOCK");
    if (const auto fout = platform::prepareFirebirdRoot(root))
        throw std::runtime_error(fout->toStdString());
    qputenv("FIREBIRD", vorigeRoot);
    qputenv("FIREBIRD_LOCK", vorigeLock);
    QFile conf(root + QStringLiteral("/firebird.conf"));
    conf.open(QIODevice::Append);
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2/security3.fdb\n")
                   .arg(m_port).arg(root).toUtf8());
    conf.close();

    QProcessEnvironment serverEnv;
    serverEnv.insert(QStringLiteral("FIREBIRD"), root);
    serverEnv.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    const auto isql = [&](const QString &script, const QStringList &extra) {
        const QString pad = root + QStringLiteral("/stap.sql");
        schrijf(pad, script.toUtf8());
        platform::ProcessRequest verzoek;
        verzoek.program = platform::isqlTool();
        verzoek.arguments = QStringList{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-i"), pad} + extra;
        verzoek.extraEnvironment = serverEnv;
        const platform::ProcessResult r = platform::runProcess(verzoek);
        if (!r.ok())
            throw std::runtime_error("isql for the test server: " + r.output.toStdString());
    };
    const QString security = root + QStringLiteral("/security3.fdb");
    isql(QStringLiteral("create database '%1' user 'SYSDBA';\n").arg(security), {});
    QFile securitySql(QStringLiteral("/usr/share/firebird/3.0/security.sql"));
    securitySql.open(QIODevice::ReadOnly);
    isql(QString::fromUtf8(securitySql.readAll())
             + QStringLiteral("\ncreate or alter user SYSDBA password '%1';\ncommit;\n").arg(sysdbaWachtwoord),
         {QStringLiteral("-user"), QStringLiteral("SYSDBA"), security});

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(serverEnv);
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    eindigtMetTest(m_server, SIGKILL);
    starten();
}

void FirebirdServer::starten()
{
    m_server.start(QStringLiteral("/usr/sbin/firebird"), {});
    if (!m_server.waitForStarted())
        throw std::runtime_error("the Firebird server does not start");
    // Ready once it answers an attach of its own security database: an open
    // port alone may still refuse the protocol on a busy machine, or belong to
    // another program that took the port first.
    const QString security = m_root.path() + QStringLiteral("/security3.fdb");
    const QString proefNaam = QStringLiteral("firebirdserver-proef-%1").arg(m_port);
    QString laatsteFout;
    for (int poging = 0; poging < 300; ++poging) { // up to half a minute on a busy machine
        if (m_server.state() != QProcess::Running)
            throw std::runtime_error("the Firebird server stopped before it answered");
        QTcpSocket proef;
        proef.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (proef.waitForConnected(100)) {
            proef.abort();
            bool open = false;
            {
                QSqlDatabase db = platform::addConnection(proefNaam, naamVan(security), {QStringLiteral("SYSDBA"), m_wachtwoord});
                open = db.open();
                laatsteFout = db.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(proefNaam);
            if (open)
                return;
        }
        QThread::msleep(100);
    }
    throw std::runtime_error("the Firebird server does not answer: " + laatsteFout.toStdString());
}

void FirebirdServer::stoppen()
{
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

FirebirdServer::~FirebirdServer()
{
    stoppen();
}

QString FirebirdServer::databaseNaam(const QString &bestandsnaam) const
{
    return naamVan(m_data.path() + QLatin1Char('/') + bestandsnaam);
}

QString FirebirdServer::naamVan(const QString &pad) const
{
    return QStringLiteral("localhost/%1:%2").arg(m_port).arg(pad);
}

} // namespace testsupport
