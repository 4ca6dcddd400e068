// The parameters of the run, taken from "dados.txt" after the user has
// edited it.
#pragma once

#include <optional>

#include "runtime/failure_table.h"
#include "runtime/statement_faults.h"
#include "state/problem_state.h"

// The unit the parameters are read from.
inline constexpr int kParametersUnit = 5;

// Opens "dados.txt" in the text editor and waits for it, then reads the
// parameters (read_parameters).
void dados(ProblemState& s);

// Reads N, Re, beta and itmax, one READ statement each, into `s`. After each
// READ, `value_read` (when given) gets the value's place, 0 to 3, and the
// value. A READ failure stops the run; made to report it (`on_fault`), the
// reading ends there and returns it, the unit left open where the reader
// stopped: the page shows what was read before it and on which line.
std::optional<Failure> read_parameters(ProblemState& s,
                                       void (*value_read)(int place, double value) = nullptr,
                                       OnFault on_fault = OnFault::Stop);
