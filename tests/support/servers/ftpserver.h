#pragma once
// FTP peers on 127.0.0.1 for tests: a real FTP server (pyftpdlib) serving a
// temporary folder to one user, a port that accepts connections but never
// says a word, and a port where nothing listens.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

namespace testsupport {

class FtpServer {
public:
    // Started and answering when the constructor returns; stopped with the fixture.
    FtpServer();
    ~FtpServer();
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    int port() const { return m_port; }
    QString gebruiker() const { return QStringLiteral("kweker"); }
    QString wachtwoord() const { return QStringLiteral("Tulp-8391-geheim"); }

    // Puts a file under the user's login folder, making its folders
    // ("top/mediadb/Downloads/QXVersieBeheer.txt").
    void zetBestand(const QString &pad, const QByteArray &inhoud);

private:
    QTemporaryDir m_map;
    QProcess m_server;
    int m_port = 0;
};

// Accepts TCP connections (the system completes them) and never answers.
class StilleServer {
public:
    StilleServer();
    int port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

// A port on 127.0.0.1 where nothing listens (free a moment ago).
int poortZonderServer();

} // namespace testsupport
