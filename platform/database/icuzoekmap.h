#pragma once
// The embedded Firebird engine looks for the ICU libraries at its first
// attach by trying some two hundred versioned names (libicuuc.so.5_2,
// libicuuc.so.4_19, …) in a fixed order until one loads; it has no setting
// that names the installed version (its intl configuration does not reach
// this search). Every name that is not there is a failed dlopen, and every
// failed dlopen maps and unmaps the loader's cache: about a millisecond each
// on a virtual machine, half a second for the first attach of every process.
// A folder of empty files under the names that are not installed, searched
// before the loader's cache, makes each of those tries fail at once; the
// installed ICU is never among them, so the engine finds it as before.
#include <QString>

namespace platform {

enum class IcuZoeknamen {
    // Every name the engine may try. Only for a folder on LD_LIBRARY_PATH
    // that is brought up to date before the processes that use it start.
    Alle,
    // Only the names that no ICU library is ever called by ("libicuuc.so.5",
    // "libicuuc.so.5_2", "libicuuc.so.419"), never the "libicuuc.so.NN" of a
    // real ICU: safe in a folder that the loader searches at a program's start
    // before this process could bring it up to date (the program's run path),
    // even after a newer ICU was installed.
    ZonderSonamen,
};

// Brings `map` up to date with the libraries installed now: an empty file for
// every name of `namen` that no library folder holds and this process has not
// loaded, none for a name that is there. False when the folder cannot be made
// or a file under an installed name cannot be removed.
bool VernieuwIcuZoekmap(const QString &map, IcuZoeknamen namen);

} // namespace platform
