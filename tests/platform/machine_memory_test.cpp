/*
 * Compares machine_memory with the total memory that /proc/meminfo reports, adding the swap total
 * unless MACHINE_MEMORY_WITHOUT_SWAP marks the portable version, which cannot tell it.
 */
#include "platform/machine_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A figure of /proc/meminfo ("Name:   123 kB"), in bytes.
std::uint64_t meminfo_bytes(const std::string& name) {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        // Only a line that starts with the name followed by a colon matches, so a longer name
        // sharing the prefix is skipped.
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t kib = 0;
        std::string unit;
        fields >> kib >> unit;
        EXPECT_EQ(unit, "kB") << line;
        // The figure is in kibibytes, so 123 kB gives 125952 bytes.
        return kib * 1024;
    }
    ADD_FAILURE() << name << " not found in /proc/meminfo";
    return 0;
}

// The portable version cannot tell the swap space.
#if defined(MACHINE_MEMORY_WITHOUT_SWAP)
constexpr bool kCountsSwap = false;
#else
constexpr bool kCountsSwap = true;
#endif

TEST(MachineMemory, AsTheSystemReportsIt) {
    const std::uint64_t expected =
        meminfo_bytes("MemTotal") + (kCountsSwap ? meminfo_bytes("SwapTotal") : 0);
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(machine_memory(), expected);
}

}  // namespace
