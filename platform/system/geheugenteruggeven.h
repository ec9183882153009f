#pragma once
// The C library keeps memory that was freed for the next allocation and hands
// back to the system only what lies at the very top of its heap. After the
// rows of a large selection are released (years of results, every order
// line) most of that memory would stay with the process although a smaller
// selection now needs a fraction of it; this hands the free pages back.
// Where the C library has no such call it does nothing.
#include <cstddef>

namespace platform {

// Released blocks of at least this many bytes are worth handing back.
inline constexpr std::size_t kGrootGeheugenblok = std::size_t(8) << 20;

void VrijGeheugenTeruggeven();

} // namespace platform
