/*
 * Allocates each array of N zeros in a fixed order; the move assignment swaps, so any earlier
 * block leaves with the temporary.
 */
#include "state/problem_state.h"

void create_arrays(ProblemState& s) {
    s.ae = RealArray(s.N);
    s.ap = RealArray(s.N);
    s.bp = RealArray(s.N);
    s.u = RealArray(s.N);
    s.ua = RealArray(s.N);
    s.x = RealArray(s.N);
    s.aw = RealArray(s.N);
    s.S = RealArray(s.N);
}
