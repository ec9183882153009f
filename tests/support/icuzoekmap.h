#pragma once
// The embedded Firebird engine looks for the ICU libraries by trying some
// two hundred versioned names (libicuuc.so.4_19, …) until one loads. Every
// name that is not there is a failed dlopen, and every failed dlopen maps and
// unmaps the loader's cache: on a virtual machine each unmap flushes the
// other CPUs, about half a second of kernel time for every process that
// starts the engine (the test programs, isql-fb, gbak, the program). A folder
// of empty files under the names that are not installed, first on the library
// path, makes each of those tries fail at once without touching the cache;
// the installed ICU is never among them, so the engine finds it as before.
#include <QString>

namespace testsupport {

// Brings `map` up to date with the libraries installed now (an empty file for
// every name the engine may try that no library folder holds, none for a name
// that is there) and puts it first on LD_LIBRARY_PATH for the processes this
// one starts. This process itself gains only when it was started with the
// folder on its path (the loader reads the path once, at start: CTest does so).
void BereidIcuZoekmapVoor(const QString &map);

} // namespace testsupport
