#pragma once
// An orderly stop when the session asks the program to end (SIGTERM at
// log-out, SIGINT from a terminal, SIGHUP when its terminal or session
// closes), from the first instant of the process:
// the signal only marks the request and ends the event loops, so a dialog
// that is open returns and start-up stops at its next step. The embedded
// database engine would otherwise shut itself down on the signal and leave
// the program with dead connections; its shutdown is declined and the
// request handled here instead. From the signal on, a watchdog ends the
// process if closing takes longer than a few seconds.
class QObject;

namespace platform {

// Call first in main(), before the application object exists.
void vangStopSignalenOp();
// Call once the application object exists: a pending or later signal ends
// its event loops.
void stopBijSignaal(QObject *eigenaar);
// True once a stop was asked for; start-up checks it between its steps.
bool stopGevraagd();

// Closing has begun (a signal does this by itself): from now on a watchdog
// ends the process after a set time, so that no close can hang for ever.
void bewaakAfsluiten();

// Ends the process at once, without closing connections or running
// destructors: after a failed attach of the main database the engine's
// detach of another connection can spin for ever while it holds the
// machine-wide engine lock. The log is written line by line, so nothing of
// it is lost.
[[noreturn]] void stopDirect(int code);

} // namespace platform
