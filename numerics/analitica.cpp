#include "numerics/analitica.h"

#include "runtime/math_functions.h"
#include "runtime/real.h"

void analitica(ProblemState& s) {
    for (std::int32_t i = 1; i <= s.N; ++i) {
        const Real E = math_exp(s.x(i) * s.Re);
        const Real numerator = E - 1.0;
        // exp(Re) anew for every volume: once per run, and it keeps the
        // numerator at x = 1 the very same computation as the denominator,
        // so ua(N) = 1.0 exactly.
        const Real F = math_exp(s.Re);
        const Real denominator = F - 1.0;
        s.ua(i) = numerator / denominator;
    }
}
