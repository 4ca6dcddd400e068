#include "platform/large_pages.h"

// POSIX has no call for large pages; each system that offers them has its own
// (Linux: large_pages_linux.cpp). Elsewhere the arrays keep the usual pages.
void prefer_large_pages(void*, std::uint64_t) {}
