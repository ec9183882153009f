#pragma once
// A server a test starts (SMTP, POP3, FTP, Firebird) ends with the test
// process however that ends: a test killed by its time limit or by hand
// leaves no server listening behind.
#include <QProcess>

namespace testsupport {

// Call before `proces.start()`. The kernel sends the child `signaal` when
// the thread that starts it ends; a child whose parent is already gone by
// the time it is set up ends at once.
void eindigtMetTest(QProcess &proces, int signaal);

} // namespace testsupport
