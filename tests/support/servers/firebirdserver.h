#pragma once
// A real Firebird server on 127.0.0.1 for tests of the server mode: its own
// root folder, security database and SYSDBA password, started on a free port
// and stopped with the fixture.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FirebirdServer {
public:
    explicit FirebirdServer(const QString &sysdbaWachtwoord);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Stops the server as its service would (SIGTERM) and waits until it is gone.
    void stoppen();
    // Starts it again on the same port, with the same databases; returns once
    // it answers.
    void starten();

    // "localhost/<port>:<folder>/<name>": a database name the server resolves.
    QString databaseNaam(const QString &bestandsnaam) const;
    // "localhost/<port>:<pad>": the server's name for any file of this machine.
    QString naamVan(const QString &pad) const;
    int port() const { return m_port; }
    const QString &wachtwoord() const { return m_wachtwoord; }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_data;
    QProcess m_server;
    QString m_wachtwoord;
    int m_port = 0;
};

} // namespace testsupport
