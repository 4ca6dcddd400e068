// How much memory the machine can give a process at most: physical memory
// plus swap, or physical memory alone where the system cannot tell its swap.
#pragma once
#include <cstdint>

std::uint64_t machine_memory();
