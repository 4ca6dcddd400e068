// The machine's memory as the arrays meet it: how much the system can give,
// and large pages for the arrays where it has them.
#pragma once
#include <cstdint>

// How much memory the machine can give a process at most: physical memory
// plus swap, or physical memory alone where the system cannot tell its swap.
std::uint64_t machine_memory();

// Asks the system to back a large array with large pages where it can. The
// arrays of a million volumes are walked once per iteration; with 4 KiB pages
// the walk misses the address translation cache at every page of every array
// (about 0.7 ns per row at N = 1000002) and first touches fault once per page.
// A hint: nothing changes but speed, and nothing fails.
void prefer_large_pages(void* memory, std::uint64_t bytes);
