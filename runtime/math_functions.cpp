#include "runtime/math_functions.h"

#include <cmath>

#include "exponential/exponential.h"
#include "runtime/failure_stop.h"

namespace {

// ln(DBL_MAX) rounded down: the largest argument whose exponential is finite.
constexpr double kLargestExpArgument = 0x1.62e42fefa39efp+9;

// sqrt(DBL_MAX) rounded down: its square rounds to a finite real, the next
// double's, 2^512 squared, is beyond every real.
constexpr double kLargestSquareBase = 0x1.fffffffffffffp+511;

}  // namespace

Real math_exp(double argument) {
    if (argument > kLargestExpArgument) {
        failure_stop(Failure::MathExpOverflow);
    }
    return exponential(argument);
}

Real math_square(double base) {
    if (std::fabs(base) > kLargestSquareBase) {
        failure_stop(Failure::MathPowerOverflow);
    }
    return base * base;
}
