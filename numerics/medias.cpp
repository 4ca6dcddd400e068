#include "numerics/medias.h"

#include <cmath>

#include "numerics/wide_exponent_scaling.h"
#include "runtime/math_functions.h"
#include "runtime/real.h"

namespace {

// Above this Re, (exp(Re) - 1) Re may exceed the largest double although the
// quotient, about 1/Re, does not: numerator and denominator are then both
// scaled down.
constexpr double kScaleAbove = 512.0;

}  // namespace

void medias(ProblemState& s) {
    Real um = 0.0;
    for (std::int32_t i = 2; i <= s.N - 1; ++i) {
        um = um + s.u(i);
    }
    s.um = s.dx * um;

    Real L1 = 0.0;
    for (std::int32_t i = 2; i <= s.N - 1; ++i) {
        L1 = L1 + std::fabs(s.ua(i) - s.u(i));
    }
    s.L1 = L1;

    const Real numerator = (math_exp(s.Re) - s.Re) - 1.0;
    if (s.Re > kScaleAbove) {
        const Real denominator = ((math_exp(s.Re) - 1.0) * kScaleDown) * s.Re;
        s.uma = (numerator * kScaleDown) / denominator;
    } else {
        const Real denominator = (math_exp(s.Re) - 1.0) * s.Re;
        s.uma = numerator / denominator;
    }
}
