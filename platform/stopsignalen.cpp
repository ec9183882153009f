#include "platform/stopsignalen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <csignal>

#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signaalPijp[2] = {-1, -1};
std::atomic<bool> gevraagd{false};

// Only async-signal-safe work here: the event loop reads the byte.
void meldStop()
{
    gevraagd = true;
    const char byte = 1;
    [[maybe_unused]] const auto geschreven = ::write(signaalPijp[1], &byte, 1);
}

void opSignaal(int)
{
    meldStop();
}

// The engine's own signal handling asks before it shuts down: a signal is
// turned into our orderly stop and the engine's shutdown declined, so the
// connections stay usable until the program closes them.
int opEngineStop(const int reden, const int, void *)
{
    if (reden != fb_shutrsn_signal)
        return 0;
    meldStop();
    return 1;
}

// In the main event loop without a dialog the windows are asked to close, as
// when the user ends the program. During start-up (no main loop yet, where
// quit() does nothing) or inside a dialog every event loop is ended, so that
// the open dialog returns and start-up stops.
void stopNu()
{
    if (QThread::currentThread()->loopLevel() == 1 && !QGuiApplication::modalWindow())
        QCoreApplication::quit();
    else
        QCoreApplication::exit(0);
}

} // namespace

void vangStopSignalenOp()
{
    if (signaalPijp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signaalPijp) != 0)
        return;
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &actie, nullptr);
    sigaction(SIGINT, &actie, nullptr);
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, opEngineStop, fb_shut_confirmation, nullptr);
}

void stopBijSignaal(QObject *eigenaar)
{
    vangStopSignalenOp();
    if (signaalPijp[0] < 0)
        return;
    auto *melder = new QSocketNotifier(signaalPijp[0], QSocketNotifier::Read, eigenaar);
    QObject::connect(melder, &QSocketNotifier::activated, eigenaar, [] {
        char byte = 0;
        [[maybe_unused]] const auto gelezen = ::read(signaalPijp[0], &byte, 1);
        stopNu();
    });
    if (gevraagd)
        stopNu();
}

bool stopGevraagd()
{
    return gevraagd;
}

} // namespace platform
