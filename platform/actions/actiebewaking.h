#pragma once
// The one guard at the action boundary. Every menu action, button and timer
// handler runs through it, so no exception ever unwinds through Qt's event
// dispatch: a SilentAbort ends the action without a message, an ActieGestopt
// with its message in the box it names, any other exception with its text in
// one error dialog. In every case the transactions the action opened on the
// registered connections are rolled back first (not those of an outer action
// whose dialog the event came through), and the program goes on. The window build's application object
// dispatches every event through runGuarded.
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;

namespace platform {

// Runs `dispatch` under the guard; false when it was ended by an exception
// (or when `dispatch` itself returns false).
bool runGuarded(const std::function<bool()> &dispatch);

// Runs `actie` under the guard; false when it was ended by an exception.
bool voerBewaaktUit(const std::function<void()> &actie);

// As voerBewaaktUit, for what a timer starts by itself: a connection out of
// reach that was told already during its outage is only logged, so that the
// grower reads it once however many ticks meet it. What the grower starts
// himself is always told: it was not stored.
bool voerBewaaktUitOpTimer(const std::function<void()> &actie);

// Runs `actie` under the guard for timers on every tick of `timer`. The timer pauses
// while its handler runs (an error dialog included) and goes on afterwards,
// so a failing handler never stacks dialogs. A single-shot timer is not
// restarted.
void verbindBewaakt(QTimer *timer, std::function<void()> actie);

// Connections whose open transaction an aborted action rolls back.
void registerConnection(const QString &connectionName);
void unregisterConnection(const QString &connectionName);

// The reason as the grower reads it: a full disk, whatever words the system
// or the engine use for it, is said to be "schijf vol" first.
QString failureText(const QString &reason);

} // namespace platform
