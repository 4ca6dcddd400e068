#include "numerics/fonte.h"

#include <cmath>
#include <limits>

#include "numerics/coef_row.h"
#include "numerics/wide_exponent_scaling.h"
#include "runtime/math_functions.h"
#include "runtime/real.h"

namespace {
constexpr double kLargest = std::numeric_limits<double>::max();
}

void fonte(ProblemState& s) {
    if (s.N - 2 < 1) return;

    // The terms that do not depend on the row, once: the same values a
    // per-row evaluation gives. G comes before any row, so that Re above
    // about 354.89 ends the run with the "**" overflow stop, as a
    // wide-exponent evaluation does, rather than with an overflow of B or M.
    const Real F = math_exp(s.Re);
    const Real Re2 = math_square(s.Re);
    const Real G = math_square(F - 1.0);

    // For Re from about 349 to 354.89 the numerator M = B Re^2 of the last
    // rows exceeds the largest double while S = M / G does not. Above this
    // bound on |B|, M is formed scaled down and S scaled back up. An S really
    // beyond the largest double still stops the run when it is scaled back.
    const Real scale_above = Re2 > 1.0 ? (kLargest / Re2) / 2.0 : Real(kLargest);

    for (std::int32_t i = 2; i <= s.N - 1; ++i) {
        // exp(x(i) Re) once, used for E and again in B: identical results.
        const Real E = math_exp(s.x(i) * s.Re);
        const Real A = ((E * 2.0) - F) - 1.0;
        const Real B = A * E;
        if (std::fabs(B) > scale_above) {
            const Real M = (B * kScaleDown) * Re2;
            s.S(i) = (M / G) * kScaleUp;
        } else {
            const Real M = B * Re2;
            s.S(i) = M / G;
        }
        s.ae(i) = kEastCoefficient;
    }
}
