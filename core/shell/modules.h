#pragma once
// What an installer is handed: the data modules the program made once at
// start-up (or a test made) and the answerer they tell through. Each
// subsystem adds its own modules on top of the layer below it
// (masterdata/modules.h, deliverynotes/modules.h, orders/ordermodules.h); the
// program makes the top one once, and each installer takes its own layer.
// Everything named here lives as long as the shell.
namespace platform {
class Dialogs;
}

namespace core {

class TDM;
class TDMAlg;

struct Modules {
    TDM &dm;
    TDMAlg &alg;
    // Whichever dialogs are installed at the moment of asking
    // (`platform::installedDialogs()`), so a run that collects its messages
    // gets them too.
    platform::Dialogs &dialogs;
};

} // namespace core
