// The parts of the real rows, i = 2 to N-1, that no iteration changes: the
// source term S(i) = S(x(i)), with
// S(x) = Re^2 e^(Re x) (2 e^(Re x) - e^Re - 1) / (e^Re - 1)^2, the source for
// which the analytic solution is exact, and the east coefficient ae(i), a
// constant. Neither depends on u: the run sets them once, at its first
// assembly; every coef reads S, and the iteration sweep does not store ae
// again.
#pragma once

#include "state/problem_state.h"

// Re above about 354.89 ends the run with the "**" overflow stop, before any
// row, when there is a row at all (N of 3 or more).
void fonte(ProblemState& s);
