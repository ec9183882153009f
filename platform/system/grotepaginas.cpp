/*
 * Advises the Linux kernel to back a buffer with huge pages; the result of the call is ignored
 * because the buffer works without them.
 */
#include "platform/system/grotepaginas.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace platform {

void GrotePaginasVragen(const void *begin, qsizetype bytes)
{
#ifdef Q_OS_LINUX
    // The advice covers whole pages inside the buffer only.
    const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto adres = reinterpret_cast<std::uintptr_t>(begin);
    // With 4096-byte pages, address 5000 and 10000 bytes give start 8192 and eind 12288.
    const std::uintptr_t start = (adres + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t eind = (adres + static_cast<std::uintptr_t>(bytes)) & ~(pagina - 1);
    if (bytes > 0 && eind > start)
        madvise(reinterpret_cast<void *>(start), eind - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(begin);
    Q_UNUSED(bytes);
#endif
}

} // namespace platform
