// In which order the numerical routines' floating-point operations happen.
// The first operation that fails names the failure stop (an invalid
// operation, a division by zero, an overflow, a "**" overflow), so where
// operations could fail differently they must happen in the order written;
// the compiler is otherwise free to compute, say, a later division ahead of
// an earlier one. Where nothing stops, any order gives the same bits.
//
// C++ leaves the order of the two operands of a + b open: written order also
// needs a statement for each step whose operands could fail differently.
#pragma once

#include "runtime/arithmetic_mode.h"
#include "runtime/real.h"

// The values pass through the arithmetic mode's fences: an operation on a
// value that passed cannot be computed before it, one that produced the value
// cannot be computed after it.
struct WrittenOrder {
    template <typename... Values>
    static void in_order(Values&... values) {
        using arithmetic_mode::fence;
        (..., fence(values));
    }
};

// Whatever order the compiler finds fastest.
struct AnyOrder {
    template <typename... Values>
    static void in_order(Values&...) {}
};
