/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop: the signal handler writes one
 * byte into a socket pair, and a notifier on the other end, owned by `eigenaar`, calls quit() from
 * normal code.
 */
#include "signalen.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signaalPijp[2] = {-1, -1};

// Only async-signal-safe work here: the event loop reads the byte.
void opSignaal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto geschreven = ::write(signaalPijp[1], &byte, 1);
}

} // namespace

void StopBijSignaal(QObject *eigenaar)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signaalPijp) != 0)
        return;
    auto *melder = new QSocketNotifier(signaalPijp[0], QSocketNotifier::Read, eigenaar);
    QObject::connect(melder, &QSocketNotifier::activated, eigenaar, [] { QCoreApplication::quit(); });
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    // Installed last, so that the handler never runs before the pair is there.
    sigaction(SIGTERM, &actie, nullptr);
    sigaction(SIGINT, &actie, nullptr);
}
