// e^r in wide fixed point for a reduced argument 0 <= r < 1, and the
// constants it needs (ln 2 and 1/n!), all usable when compiling.
#pragma once

#include <array>
#include <cstdint>

#include "exponential/wide_fixed.h"

// ln 2 = 2 atanh(1/3) = 2 * sum of 3^-(2i+1) / (2i+1). Each of the ~260 terms
// is truncated twice, so the sum lies below ln 2 by less than 2^11 units of
// the last limb: any shorter prefix is within one unit and a hair of ln 2.
inline constexpr WideFixed kWideLn2 = [] {
    constexpr int f = WideFixed::kMaxFraction;
    WideFixed power = WideFixed::from_bits(1, 0, f).divided_by(3);
    WideFixed sum(f);
    for (std::uint32_t odd = 1; !power.is_zero(); odd += 2) {
        sum = sum + power.divided_by(odd);
        power = power.divided_by(9);
    }
    return sum + sum;
}();

// 1/n!, each within two units of the last limb below the exact value.
inline constexpr int kWideTerms = 32;
inline constexpr std::array<WideFixed, kWideTerms> kWideInverseFactorials = [] {
    std::array<WideFixed, kWideTerms> terms;
    terms[0] = WideFixed::from_bits(1, 0, WideFixed::kMaxFraction);
    for (int n = 1; n < kWideTerms; ++n) terms[n] = terms[n - 1].divided_by(static_cast<std::uint32_t>(n));
    return terms;
}();

// The last Taylor term d that e^(r/2^halvings) needs at 32 * fraction bits:
// the tail beyond it, at most 2 (r/2^halvings)^(d+1)/(d+1)!, stays below half
// a unit. The sum of floor(log2 i) bounds log2(m!) from below.
constexpr int wide_taylor_degree(int fraction, int halvings) {
    int floor_log2_factorial = 0;
    for (int m = 1;; ++m) {
        floor_log2_factorial += std::bit_width(static_cast<unsigned>(m)) - 1;
        if (halvings * m + floor_log2_factorial - 1 >= 32 * fraction + 1) return m - 1;
    }
}

// e^r, for a real r with -2^-20 < r < 1 given as r_approx within two units of
// the last limb (u = 2^(-32 * fraction)); the result lies within
// 2^(halvings + 4) u of e^r. halvings >= 8.
//
// r' = r_approx / 2^h (within u + 2u/2^h of r/2^h, below 2^-8) goes through
// Horner's scheme t_n = c_n + r' t_(n+1) with c_n = 1/n! - gamma_n, gamma_n
// below 1.01u. Against the exact T_n = 1/n! + (r/2^h) T_(n+1) (T_n <= 1.01 for
// n >= 1) each step truncates below u, so e_n = T_n - t_n obeys
// |e_n| <= 2.01u + |e_(n+1)|/256 + 1.01 |r' - r/2^h|, and |e_0| <= 3.6u with
// the tail of at most u/2. Each of the h squarings doubles the relative error
// and adds a truncation below u (the squares are >= 1 - 2^-20): after them it
// is below 1.004 * 2^h * 4.6u, and e^r < 2 makes that less than 2^(h+4) u.
constexpr WideFixed wide_exponential(const WideFixed& r_approx, int halvings) {
    const int fraction = r_approx.fraction();
    const WideFixed small = r_approx.shifted_right(halvings);
    const int degree = wide_taylor_degree(fraction, halvings);
    WideFixed sum = kWideInverseFactorials[degree].truncated(fraction);
    for (int n = degree - 1; n >= 0; --n) {
        sum = kWideInverseFactorials[n].truncated(fraction) + small * sum;
    }
    for (int i = 0; i < halvings; ++i) sum = sum * sum;
    return sum;
}
