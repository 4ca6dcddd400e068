#include <windows.h>

#include <limits>

#include "platform/machine_memory.h"

std::uint64_t machine_memory() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::numeric_limits<std::uint64_t>::max();
    return status.ullTotalPageFile;  // the commit limit: physical memory plus page file
}

// Large pages on Windows need a privilege that ordinary accounts lack, and
// must be asked for when the memory is reserved: the arrays keep 4 KiB pages.
void prefer_large_pages(void*, std::uint64_t) {}
