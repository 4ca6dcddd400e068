// The powers of ten that fit in 64 bits, 10^0 to 10^19: decimal digits are
// moved and rounded in whole words by them.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int kMaxPowerOfTen = 19;

inline constexpr std::array<std::uint64_t, kMaxPowerOfTen + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kMaxPowerOfTen + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;  // wraps once, after 10^19, past the last entry
    }
    return powers;
}();
