// The exponential and the power with exponent 2.0 of the numerical routines,
// checked as the failure stops require: an overflow ends the run with
// "exp: OVERFLOW error" or "**: OVERFLOW error"; an underflow quietly gives
// the gradual-underflow result. Results are rounded to 64-bit reals. Each
// overflow is decided from the argument before anything is computed, so
// neither needs the traps held, and both behave alike in every arithmetic
// mode. Their results are Reals, so the formulas they enter are checked.
#pragma once

#include "runtime/real.h"

Real math_exp(double argument);

// base ** 2.0
Real math_square(double base);
