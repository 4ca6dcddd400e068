/*
 * Reads the machine's memory from sysinfo and asks for 2 MiB pages over the aligned middle of a
 * block.
 */
#include <sys/mman.h>
#include <sys/sysinfo.h>

#include <limits>

#include "platform/machine_memory.h"

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}

std::uint64_t machine_memory() {
    struct sysinfo info;
    if (::sysinfo(&info) != 0) return std::numeric_limits<std::uint64_t>::max();
    // Both fields count units of mem_unit bytes, so their 64-bit sum is scaled once.
    return (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
}

void prefer_large_pages(void* memory, std::uint64_t bytes) {
    // Only the whole 2 MiB pages inside the block can be large ones.
    const auto first = reinterpret_cast<std::uintptr_t>(memory);
    // Example: a block at 0x201000 of 0x600000 bytes gives start 0x400000 and end 0x800000, so two
    // large pages are advised.
    const std::uintptr_t start = (first + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (first + bytes) & ~(kLargePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
