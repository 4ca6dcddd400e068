// Tables of the powers of a number that fit in 64 bits, and the one of ten,
// 10^0 to 10^19, by which decimal digits are moved and rounded in whole words.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// base^0 to base^(count − 1), each below 2^64.
template <std::uint64_t base, std::size_t count>
constexpr std::array<std::uint64_t, count> powers_of() {
    std::array<std::uint64_t, count> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= base;  // wraps once, past the last entry, where it is not used
    }
    return powers;
}

inline constexpr int kMaxPowerOfTen = 19;
inline constexpr std::array<std::uint64_t, kMaxPowerOfTen + 1> kPowersOfTen = powers_of<10, kMaxPowerOfTen + 1>();
