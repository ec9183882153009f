#pragma once
// A disk that is full for this process: while the object lives, no file may
// grow past `bytes` (RLIMIT_FSIZE); a write beyond it fails with EFBIG, as a
// write on a full disk fails with ENOSPC, instead of ending the process with
// SIGXFSZ. Files already larger are still read and written below the limit.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class GrootsteBestand {
public:
    explicit GrootsteBestand(rlim_t bytes);
    ~GrootsteBestand();
    GrootsteBestand(const GrootsteBestand &) = delete;
    GrootsteBestand &operator=(const GrootsteBestand &) = delete;

private:
    rlimit m_oud{};
    struct sigaction m_oudeActie {};
};

} // namespace testsupport
