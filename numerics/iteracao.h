// One linearisation iteration: coef, then solver, with the same results and
// the same failure stops, but the rows assembled inside the forward sweep so
// that the assembly runs beside the sweep's chain of dependent divisions
// instead of in a pass of its own. Needs fonte's source terms and east
// coefficients.
#pragma once

#include "state/problem_state.h"

void iteracao(ProblemState& s);
