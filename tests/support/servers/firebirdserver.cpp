#include "tests/support/servers/firebirdserver.h"

#include "platform/database/firebird.h"
#include "platform/system/processrunner.h"
#include "tests/support/servers/serverproces.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpServer>
#include <QTcpSocket>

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

// Puts the security database with SYSDBA's password at `pad`, the path the
// server's configuration names (isql's "create user" writes to that one).
// It is made with isql once per build and password (two runs, about half a
// second of engine work) and copied for every later server: a server only
// reads it.
void maakSecurityDatabase(const QString &pad, const QString &sysdbaWachtwoord, const QProcessEnvironment &serverEnv)
{
    QFile securitySql(QStringLiteral("/usr/share/firebird/3.0/security.sql"));
    if (!securitySql.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + securitySql.fileName().toStdString());
    const QByteArray schema = securitySql.readAll();
    const QTemporaryDir map;
    const auto isql = [&](const QString &script, const QStringList &extra) {
        const QString scriptPad = map.filePath(QStringLiteral("stap.sql"));
        schrijf(scriptPad, script.toUtf8());
        platform::ProcessRequest verzoek;
        verzoek.program = platform::isqlTool();
        verzoek.arguments = QStringList{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-i"), scriptPad} + extra;
        verzoek.extraEnvironment = serverEnv;
        const platform::ProcessResult r = platform::runProcess(verzoek);
        if (!r.ok())
            throw std::runtime_error("isql for the test server: " + r.output.toStdString());
    };
    bool hierGemaakt = false;
    // One template per password, so that servers of other passwords keep theirs.
    const QString soort = QString::fromLatin1(QCryptographicHash::hash(sysdbaWachtwoord.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    const QString sjabloon = buildTemplate(QStringLiteral("security3-") + soort, schema + sysdbaWachtwoord.toUtf8(), [&](const QString &doel) {
        isql(QStringLiteral("create database '%1' user 'SYSDBA';\n").arg(pad), {});
        isql(QString::fromUtf8(schema) + QStringLiteral("\ncreate or alter user SYSDBA password '%1';\ncommit;\n").arg(sysdbaWachtwoord),
             {QStringLiteral("-user"), QStringLiteral("SYSDBA"), pad});
        if (!QFile::copy(pad, doel))
            throw std::runtime_error("cannot keep a copy of the security database");
        hierGemaakt = true;
    });
    if (!hierGemaakt && !QFile::copy(sjabloon, pad))
        throw std::runtime_error("cannot copy the security database to " + pad.toStdString());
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
    maakSecurityDatabase(root + QStringLiteral("/security3.fdb"), sysdbaWachtwoord, serverEnv);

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
    for (int poging = 0; poging < 3000; ++poging) { // up to half a minute on a busy machine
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
        m_server.waitForFinished(10); // it listens within milliseconds of its start
    }
    throw std::runtime_error("the Firebird server does not answer: " + laatsteFout.toStdString());
}

void FirebirdServer::stoppen()
{
    // Its own stop takes about a tenth of a second; now and then (about one
    // stop in ten) the server catches the signal and then waits for ever
    // with every thread idle. A service manager ends such a server for good
    // after a grace period; here the grace is short.
    m_server.terminate();
    if (!m_server.waitForFinished(2000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

FirebirdServer::~FirebirdServer()
{
    // Its databases go with it: nothing is left to close in order.
    m_server.kill();
    m_server.waitForFinished();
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
