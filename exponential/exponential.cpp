// Every argument goes through a fast estimate with a proven error bound;
// when the bound leaves the rounding open (about one argument in 100 000)
// the accurate path decides in wide fixed point. Arguments of ordinary size
// take the shortest road; large ones, NaNs and infinities are sorted out
// first, and results near the bottom of the range are rounded to multiples of
// 2^-1074.
#include "exponential/exponential.h"

#include <cstdint>

#include "exponential/exponential_accurate.h"
#include "exponential/exponential_estimate.h"
#include "platform/bit_cast.h"

namespace {

using exponential_estimate_detail::power_of_two;

// Below this magnitude the estimate's scale 2^k is a normal double
// (|k| <= 1016) and so is the result.
constexpr std::uint64_t kOrdinaryBound = bit_cast<std::uint64_t>(704.0);

constexpr double kLargestArgument = 0x1.62e42fefa39efp+9;  // ln(DBL_MAX) rounded down
constexpr double kSmallestArgument = -746.0;               // e^-746 < 2^-1076 rounds to 0

double exponential_of_large(double x) {
    if ((bit_cast<std::uint64_t>(x) << 1) > 0xffe0000000000000) return x;  // NaN, as it came
    if (x > kLargestArgument) return x * 0x1p1023;  // infinity, with the overflow flag if x is finite
    if (x < kSmallestArgument) return 0.0;
    const ExponentialEstimate e = exponential_estimate(x);
    double rounded;
    if (e.scale <= -1022) {
        if (round_estimate_near_underflow(e, rounded)) return rounded;
    } else if (round_estimate(e, rounded)) {
        // Exact: a normal result, and a scale of 1024 (just below the
        // largest argument) in two steps.
        return e.scale > 0 ? rounded * power_of_two(e.scale - 1) * 2.0 : rounded * power_of_two(e.scale);
    }
    return exponential_accurate(x);
}

}  // namespace

double exponential(double x) {
    if ((bit_cast<std::uint64_t>(x) << 1 >> 1) >= kOrdinaryBound) return exponential_of_large(x);
    const ExponentialEstimate e = exponential_estimate(x);
    if (double rounded; round_estimate(e, rounded)) return rounded * power_of_two(e.scale);
    return exponential_accurate(x);
}
