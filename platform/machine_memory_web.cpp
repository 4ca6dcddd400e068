#include <emscripten/heap.h>

#include "platform/machine_memory.h"

// The most the module's memory may grow to. A browser short of memory may
// refuse to grow it sooner; the allocation then fails and stops the run all
// the same.
std::uint64_t machine_memory() { return emscripten_get_heap_max(); }

// The module's memory is one flat block of the browser's: no pages to choose.
void prefer_large_pages(void*, std::uint64_t) {}
