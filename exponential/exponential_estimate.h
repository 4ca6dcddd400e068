// The exponential's fast path: e^x as 2^scale (head + tail) with a proven
// error bound, from a table of 2^(j/512) and a short polynomial in doubles.
#pragma once

#include <array>
#include <cstdint>

#include "exponential/wide_exponential.h"
#include "exponential/wide_fixed.h"
#include "platform/bit_cast.h"

struct ExponentialEstimate {
    double head;
    double tail;  // |tail| < 2^-20
    int scale;
};

// |head + tail - e^x / 2^scale| stays below this, and head + tail lies in
// [0.999, 2), for |x| <= 746.
inline constexpr double kExponentialEstimateError = 0x1p-70;

// 2^(j/512) = head + tail, head with 26 significant bits (so that head times a
// 27-bit number is exact), tail the rest rounded to a double: |tail| <= 2^-26,
// off by at most 2^-80 from the rest. Made when compiling: 2^(1/512) in wide
// fixed point (within 2^-116), then its powers (within 2^-106 by j = 511).
struct ExponentialTablePoint {
    double head;
    double tail;
};
inline constexpr int kExponentialTableBits = 9;
inline constexpr std::array<ExponentialTablePoint, 1 << kExponentialTableBits> kExponentialTable = [] {
    constexpr int fraction = 4;
    const WideFixed root = wide_exponential(kWideLn2.truncated(fraction).shifted_right(kExponentialTableBits), 8);
    std::array<ExponentialTablePoint, 1 << kExponentialTableBits> table{};
    WideFixed power = WideFixed::from_bits(1, 0, fraction);
    for (ExponentialTablePoint& point : table) {
        const std::uint64_t units = (power.bits_at(-26) + 1) >> 1;  // of 2^-25, to nearest
        point.head = static_cast<double>(units) * 0x1p-25;           // both exact
        const WideFixed head = WideFixed::from_bits(units, -25, fraction);
        if (head < power) point.tail = bit_cast<double>((power - head).nearest_double_bits(0));
        if (power < head) point.tail = -bit_cast<double>((head - power).nearest_double_bits(0));
        power = power * root;
    }
    return table;
}();

namespace exponential_estimate_detail {

// ln 2 / 512 = step_head + step_tail + (below 2^-96): the head has 33 bits, so
// n times it is exact for |n| < 2^20 (|x| < 1419).
inline constexpr std::uint64_t kStepHeadUnits = kWideLn2.bits_at(-33);  // of 2^-42
inline constexpr double kStepHead = static_cast<double>(kStepHeadUnits) * 0x1p-42;
inline constexpr double kStepTail = bit_cast<double>(
    (kWideLn2 - WideFixed::from_bits(kStepHeadUnits, -33, WideFixed::kMaxFraction)).nearest_double_bits(-9));
inline constexpr double kInverseStep = 0x1.71547652b82fep+9;  // 512 / ln 2
// Adding 1.5 * 2^52 rounds a smaller number to an integer, which then sits
// in the low bits of the sum; 1.5 * 2^15 rounds to a multiple of 2^-37.
inline constexpr double kIntegerShifter = 0x1.8p52;
inline constexpr double kGridShifter = 0x1.8p15;

// The estimate's error bound, widened by the roundings of tail -/+ margin
// (below 2^-73, as |tail| < 2^-20).
inline constexpr double kMargin = 0x1p-69;

// -1, 0 or 1, the integer nearest v for |v| < 3/2, or kHalf when v is +-1/2.
inline constexpr int kHalf = 2;
inline int nearest_step(double v) {
    if (v < -0.5) return -1;
    if (v > 0.5) return 1;
    return v == 0.5 || v == -0.5 ? kHalf : 0;
}

inline double power_of_two(int e) {  // -1022 <= e <= 1023
    return bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

}  // namespace exponential_estimate_detail

// x = n ln2/512 + r, n = 512 scale + j, e^x = 2^scale 2^(j/512) e^r. Bounds
// are absolute, in units of 2^scale.
//
// Reduction: n is the integer nearest x * 512/ln2 (within 2^-32 of it), so
// |r| <= (1/2 + 2^-32) ln2/512 < 2^-10.52. r0 = x - n step_head is exact: a
// multiple of ulp(x) below 2^-10, and ulp(x) >= 2^-63 unless n = 0. rh is r0 to a multiple of 2^-37
// (27 bits); rl = (r0 - rh) - n step_tail, the first difference exact, the
// product and the subtraction rounded by 2^-76 each; the dropped n (ln2/512 -
// step_head - step_tail) is below 2^-76.9: rh + rl is within 2^-74.7 of r.
// r = rh + rl rounded, within 2^-64 more, serves only the small terms.
//
// e^r - 1 - r = q: the Taylor terms to r^5, the rest below 2^-72.7; r's error
// moves q by 2^-74.4 and q's own roundings (|q| < 2^-22) by 2^-73.4: q is
// within 2^-71.7.
//
// (head + tail) e^r = head + head rh + head (rl + q) + tail (r + q) + tail:
// head + head rh is the exact sum s + e (head rh is exact), head (rl + q)
// and the sums of the small terms round by 2^-74 each (four of them), head
// times q's and rl's errors adds 2^-70.7 + 2^-73.7, and the table 2^-79.9:
// below 2^-70.07 in all.
inline ExponentialEstimate exponential_estimate(double x) {
    using namespace exponential_estimate_detail;
    const double shifted = x * kInverseStep + kIntegerShifter;
    const double nd = shifted - kIntegerShifter;
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(bit_cast<std::uint64_t>(shifted)));
    const ExponentialTablePoint& t =
        kExponentialTable[static_cast<std::uint32_t>(n) & ((1u << kExponentialTableBits) - 1)];

    const double r0 = x - nd * kStepHead;
    const double rh = (r0 + kGridShifter) - kGridShifter;
    const double rl = (r0 - rh) - nd * kStepTail;
    const double r = rh + rl;
    const double q = (r * r) * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120))));

    const double product = t.head * rh;
    const double s = t.head + product;
    const double e = product - (s - t.head);  // head > |product|: s + e is exact
    const double tail = ((e + t.tail) + t.head * (rl + q)) + t.tail * (r + q);
    return {s, tail, n >> kExponentialTableBits};
}

// head + tail rounded to nearest, into `rounded`, when the error bound cannot
// move e^x / 2^scale across a midpoint between doubles. It lies between the
// two sums below before they round, and rounding is monotonic: when both sums
// round alike, so does it.
inline bool round_estimate(const ExponentialEstimate& e, double& rounded) {
    using exponential_estimate_detail::kMargin;
    const double below = e.head + (e.tail - kMargin);
    const double above = e.head + (e.tail + kMargin);
    rounded = above;
    return below == above;
}

// e^x rounded to a multiple of 2^-1074, into `rounded`, for -1077 <= scale
// <= -1022 (subnormal results, and normal ones below 2^-1021, whose last
// place is 2^-1074 as well), when the error bound decides it.
inline bool round_estimate_near_underflow(const ExponentialEstimate& e, double& rounded) {
    using namespace exponential_estimate_detail;
    // In units of 2^-1074, exactly: (head + tail) 2^c = sum + rest, c from
    // -3 to 52, so sum < 2^53 and head 2^c, tail 2^c are normal (or zero).
    const double unit = power_of_two(e.scale + 1074);
    const double high = e.head * unit;
    const double low = e.tail * unit;
    const double sum = high + low;
    const double rest = low - (sum - high);  // high > |low|
    // The integer nearest sum, and the exact difference (Sterbenz from 1 on,
    // sum itself below 1/2).
    const double integer = sum < 0x1p52 ? (sum + 0x1p52) - 0x1p52 : sum;
    const double fraction = sum - integer;
    // The true value lies beyond integer by fraction + rest -/+ the bound; the
    // roundings of rest -/+ margin stay far below their difference, and the
    // thresholds +-1/2 are doubles, so rounding the outer sums cannot carry
    // one across them.
    const double margin = kMargin * unit;
    const int below = nearest_step(fraction + (rest - margin));
    const int above = nearest_step(fraction + (rest + margin));
    if (below != above || below == kHalf) return false;
    // n units of 2^-1074 have the bits n, up to the smallest normal and on
    // to 2^-1021.
    rounded = bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(integer) + below));
    return true;
}
