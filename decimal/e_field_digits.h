// The digits of an E field: the first 18 significant digits of a double,
// then the two roundings to the digits a field shows. Two ways to the 18
// digits: a fast one from a table of 128-bit powers of ten, which declines
// when the table's truncation could change the result, and an exact
// big-integer one. Both are here so that the tests can hold them against
// each other; the fast one is inline, for each field's text.
#pragma once
#include <bit>
#include <cstdint>

#include "decimal/powers_of_ten.h"
#include "decimal/powers_of_ten_128.h"
#include "platform/assertion.h"

namespace e_field_digits {

// For |v| = 0.D1D2D3... × 10^q (D1 not zero): digits = D1D2...D18, the exact
// floor(|v| · 10^(18 − q)), which lies in [10^17, 10^18).
struct Leading18 {
    std::uint64_t digits;
    int q;
};

// |v| = m · 2^e with 0 < m < 2^53 and e from -1074 to 971 (every finite
// nonzero double). False, with `out` untouched, when the truncated power of
// ten leaves the floor undecided.
[[gnu::always_inline]] inline bool fast_leading18(std::uint64_t m, int e, Leading18& out) {
    BURGERS_ASSERT(m != 0 && m < (std::uint64_t{1} << 53) && e >= -1074 && e <= 971);
    using u128 = unsigned __int128;
    // |v| = normal · 2^exponent with the top bit of `normal` set.
    const int zeros = std::countl_zero(m);  // m is not zero
    const std::uint64_t normal = m << zeros;
    const int exponent = e - zeros;
    // |v| lies in [2^(63 + exponent), 2^(64 + exponent)): q is this or one more.
    const int q = floor_log10_pow2(63 + exponent) + 1;
    const int k = 18 - q;

    // normal · (hi·2^64 + lo) is a 192-bit product X; |v| · 10^k is X / 2^(64 + point)
    // plus less than normal / 2^(64 + point) for the truncated power. `top` is X / 2^64.
    const Power128& power = power_of_ten_128(k);
    const u128 top = static_cast<u128>(normal) * power.hi + ((static_cast<u128>(normal) * power.lo) >> 64);
    const int point = 63 - exponent - floor_log2_pow10(k);  // 63 to 71 whenever the floor is decided

    // The true value exceeds X by less than 2^64, so the floor is X's unless
    // the fraction bits of `top` are all ones.
    const u128 fraction_mask = (u128{1} << point) - 1;
    if ((top & fraction_mask) == fraction_mask) return false;
    const std::uint64_t t = static_cast<std::uint64_t>(top >> point);  // 18 or 19 digits
    const bool nineteen = t >= kPowersOfTen[18];
    out = {nineteen ? t / 10 : t, q + (nineteen ? 1 : 0)};
    return true;
}

// The same by exact big-integer arithmetic, for every m and e.
Leading18 exact_leading18(std::uint64_t m, int e);

// The fast way, and the exact one (out of line: seldom taken) where it declines.
[[gnu::always_inline]] inline Leading18 leading18(std::uint64_t m, int e) {
    Leading18 lead;
    if (fast_leading18(m, e, lead)) [[likely]]
        return lead;
    return exact_leading18(m, e);
}

// The `kept` = min(shown, 16) significant digits of a field after both
// roundings, and q after their carries.
struct Rounded {
    std::uint64_t digits;
    int q;
};

// Rounding to 17 digits by the 18th and then to `kept` by the next digit:
// s may become 10^17 on a carry, and then r becomes 10^kept, which the one
// test below turns into 10^(kept − 1) with q + 1, as a carry out of either
// rounding must. Inlined with a constant `kept`, the divisions become
// multiplications.
[[gnu::always_inline]] inline Rounded round_twice(const Leading18& lead, int kept) {
    BURGERS_ASSERT(kept >= 1 && kept <= 16);
    const std::uint64_t divisor = kPowersOfTen[static_cast<std::size_t>(17 - kept)];
    const std::uint64_t s = (lead.digits + 5) / 10;
    const std::uint64_t r = (s + divisor / 2) / divisor;
    if (r == kPowersOfTen[static_cast<std::size_t>(kept)]) [[unlikely]]
        return {kPowersOfTen[static_cast<std::size_t>(kept - 1)], lead.q + 1};
    return {r, lead.q};
}

}  // namespace e_field_digits
