// The exponential's accurate path: exp(x) rounded to the nearest double, with
// gradual underflow, decided in wide fixed point for the arguments that the
// fast path leaves open. Slow (about a microsecond) but right for every double.
#pragma once

#include <optional>

// exp(x) for -746 <= x <= ln(DBL_MAX), or nothing when 32 * fraction bits
// (3 <= fraction <= 24) cannot decide the rounding.
std::optional<double> exponential_at_precision(double x, int fraction);

// exp(x) for -746 <= x <= ln(DBL_MAX): the precision grows until it decides.
double exponential_accurate(double x);
