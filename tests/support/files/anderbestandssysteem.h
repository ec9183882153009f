#pragma once
// A folder on another file system than the tests' temporary folders, for the
// tests of moves and backups across disks.
#include <QString>

namespace testsupport {

// /dev/shm, or (when the temporary folders are there themselves) the build
// folder; empty when neither is on another file system.
QString AnderBestandssysteem();

} // namespace testsupport
