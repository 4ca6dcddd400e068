#include <unistd.h>

#include <limits>

#include "platform/machine_memory.h"

// For systems without calls of their own (Linux: machine_memory_linux.cpp).
//
// The physical pages, an extension of sysconf that the common systems share,
// and no swap, which has no portable measure.
std::uint64_t machine_memory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

// POSIX has no call for large pages; each system that offers them has its own.
// Elsewhere the arrays keep the usual pages.
void prefer_large_pages(void*, std::uint64_t) {}
