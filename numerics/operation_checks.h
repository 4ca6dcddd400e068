// Whether the numerical routines' operations stop the run where they fail.
#pragma once

#include "runtime/math_functions.h"
#include "runtime/real.h"

// Every operation in the program's arithmetic, every square checked for the
// "**" overflow before it is computed.
struct Stopping {
    using Number = Real;
    static Real square(Real base) { return math_square(base); }
};

// Bare doubles, base ** 2.0 as the plain product it rounds to: for the fast
// evaluation in a guarded region, which looks at its values afterwards.
struct Unchecked {
    using Number = double;
    static double square(double base) { return base * base; }
};
