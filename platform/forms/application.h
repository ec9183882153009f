#pragma once
// The program's QApplication: every event is dispatched under the action
// guard (platform/actions/actiebewaking.h).
#include <QApplication>

namespace platform {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
