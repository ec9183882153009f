// The database engine maps its memory itself: pool blocks of 64 KB (and 64 KB
// plus a page) and each attachment's page buffers (some 4 MB), and unmaps
// them again when an attachment, a statement or a transaction ends: some
// ninety mappings per test. In a test process, with its helper threads spread
// over the CPUs, every unmap makes the kernel stop each of those CPUs to flush
// its address cache, and the next attachment faults the same pages in again:
// about a third of a database test's kernel time. A test process makes and
// drops thousands of attachments, so it keeps those blocks and hands them out
// again for a request of the same size instead (zeroed, as fresh mappings
// are). Only anonymous read-write blocks of 64 KB up to 8 MB that were mapped
// here are kept, 64 MB at most; every other mapping goes straight to the
// kernel.
//
// The test executables export these functions, so the engine's calls, which
// the dynamic linker binds to the first definition, arrive here.
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

constexpr std::size_t kKleinste = 64 * 1024;
constexpr std::size_t kGrootste = 8 * 1024 * 1024;
constexpr std::size_t kTotaalBewaard = 64 * 1024 * 1024;
constexpr int kVorm = MAP_PRIVATE | MAP_ANONYMOUS;
constexpr int kToegang = PROT_READ | PROT_WRITE;

struct Blok {
    void *adres = nullptr;
    std::size_t lengte = 0;
};

// Fixed tables (no allocation: these functions may run before main and inside
// the allocator): the blocks mapped here that are in use, and the ones given
// back and kept for the next request.
constinit std::mutex slot;
constinit std::array<Blok, 4096> inGebruik{};
constinit std::array<Blok, 256> bewaard{};
constinit std::size_t aantalBewaard = 0;
constinit std::size_t bytesBewaard = 0;

bool bewaarbaar(void *adres, std::size_t lengte, int toegang, int vorm, int fd)
{
    return adres == nullptr && fd == -1 && vorm == kVorm && toegang == kToegang && lengte >= kKleinste
        && lengte <= kGrootste;
}

void *kernelMap(void *adres, std::size_t lengte, int toegang, int vorm, int fd, off_t positie)
{
    return reinterpret_cast<void *>(::syscall(SYS_mmap, adres, lengte, toegang, vorm, fd, positie));
}

void *neemBewaard(std::size_t lengte)
{
    void *blok = nullptr;
    {
        const std::lock_guard vast(slot);
        for (std::size_t i = aantalBewaard; i-- > 0;) {
            if (bewaard[i].lengte != lengte)
                continue;
            blok = bewaard[i].adres;
            bewaard[i] = bewaard[--aantalBewaard];
            bytesBewaard -= lengte;
            break;
        }
        if (blok) {
            for (Blok &b : inGebruik) {
                if (!b.adres) {
                    b = {blok, lengte};
                    break;
                }
            }
        }
    }
    if (blok)
        std::memset(blok, 0, lengte);
    return blok;
}

void houdBij(void *blok, std::size_t lengte)
{
    const std::lock_guard vast(slot);
    for (Blok &b : inGebruik) {
        if (!b.adres) {
            b = {blok, lengte};
            return;
        }
    }
    // The table is full: this block goes back to the kernel like any other.
}

// True when the block was mapped here and is now kept; any other block that
// overlaps the range is forgotten, as the kernel unmaps it.
bool geefTerug(void *adres, std::size_t lengte)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(adres);
    const std::lock_guard vast(slot);
    for (Blok &b : inGebruik) {
        if (!b.adres)
            continue;
        const auto eigen = reinterpret_cast<std::uintptr_t>(b.adres);
        if (eigen == begin && b.lengte == lengte && aantalBewaard < bewaard.size() && bytesBewaard + lengte <= kTotaalBewaard) {
            bewaard[aantalBewaard++] = b;
            bytesBewaard += lengte;
            b = {};
            return true;
        }
        if (eigen < begin + lengte && begin < eigen + b.lengte)
            b = {};
    }
    return false;
}

} // namespace

extern "C" {

void *mmap(void *adres, std::size_t lengte, int toegang, int vorm, int fd, off_t positie) noexcept
{
    if (!bewaarbaar(adres, lengte, toegang, vorm, fd))
        return kernelMap(adres, lengte, toegang, vorm, fd, positie);
    if (void *blok = neemBewaard(lengte))
        return blok;
    void *blok = kernelMap(adres, lengte, toegang, vorm, fd, positie);
    if (blok != MAP_FAILED)
        houdBij(blok, lengte);
    return blok;
}

void *mmap64(void *adres, std::size_t lengte, int toegang, int vorm, int fd, off64_t positie) noexcept
{
    return mmap(adres, lengte, toegang, vorm, fd, positie);
}

int munmap(void *adres, std::size_t lengte) noexcept
{
    if (geefTerug(adres, lengte))
        return 0;
    return int(::syscall(SYS_munmap, adres, lengte));
}

} // extern "C"
