// Two wide-exponent windows: where an intermediate result exceeds the largest
// double while the final one does not, it is formed scaled by 2^-64 and the
// final result scaled back (or both sides of a quotient scaled alike). Exact:
// power-of-two scaling commutes with rounding for normal numbers, so the
// result is bit for bit what an evaluation with a wider exponent gives.
#pragma once

inline constexpr double kScaleDown = 0x1p-64;
inline constexpr double kScaleUp = 0x1p64;
