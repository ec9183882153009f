#include "platform/system/stopsignalen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>

#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signaalPijp[2] = {-1, -1};
int waakPijp[2] = {-1, -1};
std::atomic<bool> gevraagd{false};

// How long closing may take once it has begun, before the watchdog ends the
// process: long enough for an orderly close, short enough for a log-out.
constexpr auto kSluitTijd = std::chrono::seconds(10);

// Async-signal-safe: one byte into the watchdog's pipe starts its count.
void wekWaakhond()
{
    const char byte = 1;
    [[maybe_unused]] const auto geschreven = ::write(waakPijp[1], &byte, 1);
}

// Only async-signal-safe work here: the event loop reads the byte.
void meldStop()
{
    gevraagd = true;
    const char byte = 1;
    [[maybe_unused]] const auto geschreven = ::write(signaalPijp[1], &byte, 1);
    wekWaakhond();
}

// The watchdog waits in a thread of its own for the first byte, then gives
// the program its closing time and ends the process, whatever the other
// threads are doing (a dialog, a tool, the engine's detach).
void startWaakhond()
{
    if (::pipe2(waakPijp, O_CLOEXEC) != 0)
        return;
    std::thread([] {
        char byte = 0;
        while (::read(waakPijp[0], &byte, 1) < 0 && errno == EINTR) {
        }
        std::this_thread::sleep_for(kSluitTijd);
        const char melding[] = "Tulvermark: afsluiten duurt te lang, het programma wordt beëindigd\n";
        [[maybe_unused]] const auto geschreven = ::write(STDERR_FILENO, melding, sizeof melding - 1);
        ::_exit(3);
    }).detach();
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
    startWaakhond();
    // A closed terminal or a log-out sends SIGHUP: the same orderly stop.
    for (const int signaal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signaal, &actie, nullptr);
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

void bewaakAfsluiten()
{
    wekWaakhond();
}

void stopDirect(const int code)
{
    ::_exit(code);
}

} // namespace platform
