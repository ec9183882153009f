#pragma once
// The home of the tests' data: database files opened by the embedded engine
// (the default), or, with TULVERMARK_TEST_THUIS=server in the environment,
// the same files served by a Firebird server that the test process starts on
// first use and stops at its end. The road tests are registered both ways,
// so every road is driven on both homes without a line of its own.
#include <QString>

namespace testsupport {

bool DataOpServer();

// The name the program and the test open the file `pad` by: the path
// itself, or "localhost/<port>:<pad>" through the test server.
QString DatabaseNaamVoor(const QString &pad);

// The SYSDBA password of the test server (the database password setting of
// the fixtures on the server home).
QString ServerWachtwoord();

// Stops the test server as its service would and starts it again on the
// same port with the same databases: a server that goes away and comes back.
// Every attachment to it is gone; nothing happens on the file home.
void HerstartTestServer();

// Stops the test server (main() calls it after the tests).
void StopTestServer();

} // namespace testsupport
