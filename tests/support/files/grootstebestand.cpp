// A size limit on files in place of a full disk (see grootstebestand.h).
#include "tests/support/files/grootstebestand.h"

#include <stdexcept>

namespace testsupport {

GrootsteBestand::GrootsteBestand(const rlim_t bytes)
{
    struct sigaction negeren {};
    negeren.sa_handler = SIG_IGN;
    sigemptyset(&negeren.sa_mask);
    if (::getrlimit(RLIMIT_FSIZE, &m_oud) != 0 || ::sigaction(SIGXFSZ, &negeren, &m_oudeActie) != 0)
        throw std::runtime_error("cannot read the file size limit");
    rlimit nieuw = m_oud;
    nieuw.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &nieuw) != 0)
        throw std::runtime_error("cannot set the file size limit");
}

GrootsteBestand::~GrootsteBestand()
{
    ::setrlimit(RLIMIT_FSIZE, &m_oud);
    ::sigaction(SIGXFSZ, &m_oudeActie, nullptr);
}

} // namespace testsupport
