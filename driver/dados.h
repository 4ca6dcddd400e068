// The parameters of the run, taken from "dados.txt" after the user has
// edited it.
#pragma once

#include "state/problem_state.h"

// The unit the parameters are read from.
inline constexpr int kParametersUnit = 5;

// Opens "dados.txt" in the text editor and waits for it, then reads the
// parameters (read_parameters).
void dados(ProblemState& s);

// Reads N, Re, beta and itmax, one READ statement each, into `s`. After each
// READ, `value_read` (when given) gets the value's place, 0 to 3, and the
// value: the page shows what was read before a READ failure stopped the rest.
void read_parameters(ProblemState& s, void (*value_read)(int place, double value) = nullptr);
