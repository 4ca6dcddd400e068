// References from MPFR for the exponential's tests: correctly rounded results,
// and how close an exponential comes to a midpoint between doubles.
#pragma once

// exp(x) rounded to the nearest double, with gradual underflow and overflow
// to infinity: MPFR's result at 53 bits in the double's exponent range.
double mpfr_exponential(double x);

// |head + tail - e^x / 2^scale|, computed at 300 bits.
double mpfr_estimate_error(double head, double tail, int scale, double x);

// log2 of the distance from e^x to the nearest midpoint between doubles, in
// units in the last place of the result: -n when deciding the rounding takes
// about 53 + n bits. Computed at 600 bits; normal results only.
double mpfr_midpoint_closeness(double x);

// ln((1 + 2^-53) DBL_MAX) and ln(2^-1075), the arguments where the rounded
// exponential turns to infinity and to zero, to 300 bits; the nearest double
// below (`below`) or above.
double mpfr_log_bound(bool overflow, bool below);
