// Arguments of ordinary size go through a fast estimate with a proven error
// bound; when the bound leaves the rounding open (about one argument in 60 000)
// the accurate path decides in wide fixed point. Large arguments, NaNs and
// infinities take a road of their own, as do results near the bottom of the
// range, which the accurate path rounds to subnormal numbers.
#include "runtime/exponential.h"

#include <bit>
#include <cstdint>

#include "runtime/exponential_accurate.h"
#include "runtime/exponential_estimate.h"

namespace {

// Below this magnitude the estimate's scale 2^k is a normal double
// (|k| <= 1016) and so is the result.
constexpr std::uint64_t kOrdinaryBound = std::bit_cast<std::uint64_t>(704.0);

constexpr double kLargestArgument = 0x1.62e42fefa39efp+9;  // ln(DBL_MAX) rounded down
constexpr double kSmallestArgument = -746.0;               // e^-746 < 2^-1076 rounds to 0

double power_of_two(int e) {  // -1022 <= e <= 1023
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

double exponential_of_large(double x) {
    if ((std::bit_cast<std::uint64_t>(x) << 1) > 0xffe0000000000000) return x;  // NaN, as it came
    if (x > kLargestArgument) return x * 0x1p1023;  // infinity, with the overflow flag if x is finite
    if (x < kSmallestArgument) return 0.0;
    if (x > -707.0) {  // scale >= -1020
        const ExponentialEstimate e = exponential_estimate(x);
        // Two exact factors: the scale reaches 1024 just below the largest argument.
        if (double rounded; round_estimate(e, rounded)) return rounded * power_of_two(e.scale - 1) * 2.0;
    }
    return exponential_accurate(x);
}

}  // namespace

double exponential(double x) {
    if ((std::bit_cast<std::uint64_t>(x) << 1 >> 1) >= kOrdinaryBound) return exponential_of_large(x);
    const ExponentialEstimate e = exponential_estimate(x);
    if (double rounded; round_estimate(e, rounded)) return rounded * power_of_two(e.scale);
    return exponential_accurate(x);
}
