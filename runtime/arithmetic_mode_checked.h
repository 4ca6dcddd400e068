// The checked realisation of the arithmetic mode, portable: every operation of
// the program's arithmetic looks at its result. The build makes it
// runtime/arithmetic_mode.h when BURGERS_FP_TRAPS is off; what both
// realisations give is in docs/development.md.
// With finite operands, and no other kind is ever kept, a result that is not
// finite has failed.
#pragma once

#include <cmath>

#include "runtime/failure_stop.h"

// Nothing to arm: the checks of the results are the stops.
void start_up_floating_point();

namespace arithmetic_mode {

// A stop comes from a check, and the checks run in the order they are
// written: nothing to pin.
inline void fence(double&) {}

// A sum, difference or product beyond the largest real has overflowed.
inline double checked_result(double result) {
    if (!std::isfinite(result)) [[unlikely]] {
        failure_stop(Failure::MathOverflow);
    }
    return result;
}

// A zero divisor is a division by zero, or an invalid operation when the
// dividend is zero too; any other quotient that is not finite has overflowed.
inline double checked_quotient(double dividend, double divisor, double quotient) {
    if (!std::isfinite(quotient)) [[unlikely]] {
        failure_stop(divisor != 0.0    ? Failure::MathOverflow
                     : dividend != 0.0 ? Failure::MathDivideByZero
                                       : Failure::MathInvalid);
    }
    return quotient;
}

// Bare doubles never stop here: nothing to hold. (The empty body keeps a
// guarded region from counting as an unused variable.)
class GuardedRegion {
public:
    GuardedRegion() {}
    GuardedRegion(const GuardedRegion&) = delete;
    GuardedRegion& operator=(const GuardedRegion&) = delete;
};

}  // namespace arithmetic_mode
