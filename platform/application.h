#pragma once
// The program's QApplication: every event is dispatched under the action
// guard. An action that throws SilentAbort ends without a message; any other
// exception ends it with its text in an error dialog. In both cases the
// transactions the action opened on the registered connections are rolled
// back first (not those of an outer action whose dialog the event came
// through), and the program goes on.
#include <QApplication>
#include <QStringList>

#include <functional>

namespace platform {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Connections whose open transaction an aborted action rolls back.
    static void registerConnection(const QString &connectionName);
    static void unregisterConnection(const QString &connectionName);
    static QStringList registeredConnections();

    // The guard notify() puts around each dispatch: runs `dispatch` and
    // handles what it throws as described above (the result is then false).
    static bool runGuarded(const std::function<bool()> &dispatch);
};

// The reason as the grower reads it: a full disk, whatever words the system
// or the engine use for it, is said to be "schijf vol" first.
QString failureText(const QString &reason);

} // namespace platform
