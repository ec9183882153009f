// Event dispatch under the action guard (platform/actions/actiebewaking.h).
#include "platform/forms/application.h"

#include "platform/actions/actiebewaking.h"

namespace platform {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    return runGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace platform
