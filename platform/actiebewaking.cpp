// The guard at the action boundary (see actiebewaking.h).
#include "platform/actiebewaking.h"

#include "platform/application.h"

#include <QTimer>

namespace platform {

bool voerBewaaktUit(const std::function<void()> &actie)
{
    // The action has no result of its own, so the lambda supplies true and false is left to mean
    // an exception.
    return Application::runGuarded([&] {
        actie();
        return true;
    });
}

void verbindBewaakt(QTimer *timer, std::function<void()> actie)
{
    // The timer is also the context object, so destroying it ends the connection.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, actie = std::move(actie)] {
        const bool herhalen = !timer->isSingleShot();
        timer->stop();
        voerBewaaktUit(actie);
        if (herhalen)
            timer->start();
    });
}

} // namespace platform
