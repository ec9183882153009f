#pragma once
// The one guard at the action boundary. Every menu action, button and timer
// handler runs through it, so no exception ever unwinds through Qt's event
// dispatch: a SilentAbort ends the action without a message, any other
// exception ends it with its text in one error dialog. In both cases open
// transactions of the registered connections are rolled back first.
#include <functional>

class QTimer;

namespace platform {

// Runs `actie` under the guard; false when it was ended by an exception.
bool voerBewaaktUit(const std::function<void()> &actie);

// Runs `actie` under the guard on every tick of `timer`. The timer pauses
// while its handler runs (an error dialog included) and goes on afterwards,
// so a failing handler never stacks dialogs. A single-shot timer is not
// restarted.
void verbindBewaakt(QTimer *timer, std::function<void()> actie);

} // namespace platform
