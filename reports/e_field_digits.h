// The first 18 significant digits of a double, the step every E field starts
// from. Two ways to make them: a fast one from a table of 128-bit powers of
// ten, which declines when the table's truncation could change the result,
// and an exact big-integer one. Declared here so that the tests can hold the
// two against each other.
#pragma once
#include <cstdint>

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
bool fast_leading18(std::uint64_t m, int e, Leading18& out);

// The same by exact big-integer arithmetic, for every m and e.
Leading18 exact_leading18(std::uint64_t m, int e);

}  // namespace e_field_digits
