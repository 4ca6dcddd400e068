// How the numerical routines evaluate a formula: the one policy a row's
// formulas take. The first operation that fails names the failure stop (an
// invalid operation, a division by zero, an overflow, a "**" overflow), so
// where operations could fail differently they must happen in the order
// written; the compiler is otherwise free to compute, say, a later division
// ahead of an earlier one. Where nothing stops, any order gives the same bits.
//
// C++ leaves the order of the two operands of a + b open: written order also
// needs a statement for each step whose operands could fail differently.
#pragma once

#include "runtime/arithmetic_mode.h"
#include "runtime/math_functions.h"
#include "runtime/real.h"

// Every operation in the program's arithmetic, in the written order, every
// square checked for the "**" overflow before it is computed. The values pass
// through the arithmetic mode's fences: an operation on a value that passed
// cannot be computed before it, one that produced the value cannot be
// computed after it.
struct Stopping {
    using Number = Real;
    template <typename... Values>
    static void in_order(Values&... values) {
        using arithmetic_mode::fence;
        (..., fence(values));
    }
    static Real square(Real base) { return math_square(base); }
};

// Bare doubles in whatever order the compiler finds fastest, base ** 2.0 as
// the plain product it rounds to: for the fast evaluation in a guarded
// region, which looks at its values afterwards.
struct Fast {
    using Number = double;
    template <typename... Values>
    static void in_order(Values&...) {}
    static double square(double base) { return base * base; }
};
