#pragma once
// An orderly stop when the session asks the program to end (SIGTERM at
// log-out, SIGINT from a terminal), from the first instant of the process:
// the signal only marks the request and ends the event loops, so a dialog
// that is open returns and start-up stops at its next step. The embedded
// database engine would otherwise shut itself down on the signal and leave
// the program with dead connections; its shutdown is declined and the
// request handled here instead.
class QObject;

namespace platform {

// Call first in main(), before the application object exists.
void vangStopSignalenOp();
// Call once the application object exists: a pending or later signal ends
// its event loops.
void stopBijSignaal(QObject *eigenaar);
// True once a stop was asked for; start-up checks it between its steps.
bool stopGevraagd();

} // namespace platform
