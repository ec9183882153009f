/*
 * Ties a server child to the test process through a hook that runs between fork and exec.
 */
#include "tests/support/servers/serverproces.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

void eindigtMetTest(QProcess &proces, const int signaal)
{
    // Taken before the fork: another getppid() in the child means the test died before prctl could
    // take effect.
    const pid_t test = ::getpid();
    proces.setChildProcessModifier([test, signaal] {
        if (::prctl(PR_SET_PDEATHSIG, signaal) != 0 || ::getppid() != test)
            ::_exit(127);
    });
}

} // namespace testsupport
