/*
 * Decides per process whether tests open database files directly or through one shared Firebird
 * server. The server starts when DatabaseNaamVoor() first needs a name from it, and the restart
 * and stop functions work on that same instance.
 */
#include "tests/support/database/testthuis.h"

#include "tests/support/servers/firebirdserver.h"

#include <QFileInfo>

#include <memory>

namespace testsupport {

namespace {

std::unique_ptr<FirebirdServer> &server()
{
    static std::unique_ptr<FirebirdServer> s;
    return s;
}

} // namespace

bool DataOpServer()
{
    return qEnvironmentVariable("TULVERMARK_TEST_THUIS") == QLatin1String("server");
}

QString ServerWachtwoord()
{
    return QStringLiteral("serverthuis7");
}

QString DatabaseNaamVoor(const QString &pad)
{
    if (!DataOpServer())
        return pad;
    if (!server())
        server() = std::make_unique<FirebirdServer>(ServerWachtwoord());
    return server()->naamVan(QFileInfo(pad).absoluteFilePath());
}

void HerstartTestServer()
{
    if (!server())
        return;
    server()->stoppen();
    server()->starten();
}

void StopTestServer()
{
    // Leaves the pointer empty, so a later DatabaseNaamVoor() on the server home would start a new
    // server.
    server().reset();
}

} // namespace testsupport
