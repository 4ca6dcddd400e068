// The leading 128 bits of the powers of ten from which the E fields take
// their first digits: 10^k ≈ (hi · 2^64 + lo) · 2^(floor_log2_pow10(k) − 127),
// truncated, so exact for 0 ≤ k ≤ 55 and less than the true value by under
// one unit in the last place otherwise. Made at compile time by exact
// big-integer arithmetic.
#pragma once
#include <array>
#include <cstdint>

// floor(x · log10(2)), exact for |x| below 2620.
constexpr int floor_log10_pow2(int x) { return (x * 78913) >> 18; }

// floor(k · log2(10)); checked against exact bit lengths for every k of the table.
constexpr int floor_log2_pow10(int k) { return (k * 1741647) >> 19; }

struct Power128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// Every k the first digits need: the decimal scale 18 − q, with q estimated
// from the binary exponent of a double's significand shifted to 64 bits, from
// the largest double down to the smallest subnormal.
inline constexpr int kMinPower128 = 18 - (floor_log10_pow2(1023) + 1);
inline constexpr int kMaxPower128 = 18 - (floor_log10_pow2(-1074) + 1);

extern const std::array<Power128, kMaxPower128 - kMinPower128 + 1> kPowersOfTen128;

inline const Power128& power_of_ten_128(int k) { return kPowersOfTen128[static_cast<std::size_t>(k - kMinPower128)]; }
