/*
 * Tests math_exp and math_square at their overflow boundaries. Each check runs in a child after
 * start_up_floating_point: an overflow must stop it with an M6203 MATH frame naming the function,
 * and finite results must equal expected values or bit patterns. The boundary constants are
 * checked in this process against the standard library's sqrt, log and nextafter.
 */
#include "runtime/math_functions.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "runtime/arithmetic_mode.h"
#include "tests/runtime/child_check.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

// Copies the double's representation so results compare bit for bit, which tells -0.0 from 0.0 and
// a subnormal from zero.
std::uint64_t bits(double value) {
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

const char kExpOverflow[] = "\r\nrun-time error M6203: MATH\r\n- exp: OVERFLOW error\r\n";
const char kSquareOverflow[] = "\r\nrun-time error M6203: MATH\r\n- **: OVERFLOW error\r\n";

// `body(argument)` run in a child with the arithmetic stopping as in a run
// ends with `frame`.
testing::AssertionResult stops_with(void (*body)(double), double argument, const char* frame) {
    // body and argument are captured by reference, which holds because ends_as runs the lambda
    // before stops_with returns.
    return ends_as(
        [&] {
            start_up_floating_point();
            body(argument);
        },
        stop_with(frame));
}

// volatile keeps each call and its result from being dropped, so the overflow really happens in
// the child.
void call_exp(double argument) { volatile double result = math_exp(argument); (void)result; }
void call_square(double base) { volatile double result = math_square(base); (void)result; }

// --- exp -------------------------------------------------------------------

// The largest argument whose exponential is finite: ln(DBL_MAX) rounded down.
constexpr double kLargestExpArgument = 0x1.62e42fefa39efp+9;  // 709.782712893383973...

TEST(MathExp, OverflowStops) {
    // The first argument is the next double above kLargestExpArgument, the smallest one whose
    // exponential overflows.
    const double arguments[] = {std::nextafter(kLargestExpArgument, 1000.0), 709.79, 710.0, 1e6};
    for (double argument : arguments) {
        SCOPED_TRACE(argument);
        EXPECT_TRUE(stops_with(call_exp, argument, kExpOverflow));
    }
}

TEST(MathExp, FiniteUpToTheOverflowBoundary) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            CHILD_CHECK(math_exp(0.0) == 1.0);
            CHILD_CHECK(math_exp(1.0) == 0x1.5bf0a8b145769p+1);  // e rounded to nearest
            CHILD_CHECK(math_exp(709.0) == 0x1.d422d2be5dc9bp+1022);
            const double near_top = math_exp(709.78);
            CHILD_CHECK(std::isfinite(near_top) && near_top > 1.79e308);
            const double top = math_exp(kLargestExpArgument);
            // The bound 0x1.fffffffffp1023 is just below DBL_MAX, so this shows the result is near
            // the largest finite double without fixing its last bits.
            CHILD_CHECK(std::isfinite(top) && top > 0x1.fffffffffp1023);
        },
        ended_normally()));
}

TEST(MathExp, UnderflowIsGradualAndSilent) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            // -708.5 lies below ln(DBL_MIN), about -708.4, so the result is subnormal instead of a
            // stop.
            const double subnormal = math_exp(-708.5);
            CHILD_CHECK(subnormal > 0.0 && subnormal < DBL_MIN);
            CHILD_CHECK(std::fpclassify(subnormal) == FP_SUBNORMAL);
            // exp(-745) is about 4.94e-324, which rounds to the smallest subnormal, whose bits are
            // 1; -800 is below half of it and rounds to zero.
            CHILD_CHECK(bits(math_exp(-745.0)) == 1);  // the smallest subnormal
            CHILD_CHECK(bits(math_exp(-800.0)) == 0);
            CHILD_CHECK(bits(math_exp(-1e300)) == 0);
        },
        ended_normally()));
}

// --- ** 2.0 ------------------------------------------------------------------

// sqrt(DBL_MAX) rounded down: its square rounds to DBL_MAX less one unit in the
// last place; the next double, 2^512, squares to 2^1024, beyond every real.
constexpr double kLargestSquareBase = 0x1.fffffffffffffp+511;

TEST(MathSquare, OverflowStops) {
    // The sign does not matter to a square, so ±2^512 and -DBL_MAX overflow alike; 1.35e154 is
    // just above sqrt(DBL_MAX), about 1.3408e154.
    const double bases[] = {0x1p512, -0x1p512, 1.35e154, 1e200, -DBL_MAX};
    for (double base : bases) {
        SCOPED_TRACE(base);
        EXPECT_TRUE(stops_with(call_square, base, kSquareOverflow));
    }
}

TEST(MathSquare, ExactProductUpToTheOverflowBoundary) {
    struct Case {
        double base;
        double square;
    };
    // For example 0x1.8p510 squared is 2.25 × 2^1020, which is 0x1.2p1021. 0x1p-540 squared is
    // 2^-1080, below the smallest subnormal 2^-1074, so it gives 0.0.
    static const Case cases[] = {
        {3.0, 9.0},
        {-1.5, 2.25},
        {0.1, 0x1.47ae147ae147cp-7},  // the product 0.1 * 0.1, rounded once
        {kLargestSquareBase, 0x1.ffffffffffffep+1023},
        {-kLargestSquareBase, 0x1.ffffffffffffep+1023},
        {1.3407807929942596e154, 0x1.ffffffffffffep+1023},
        {0x1p511, 0x1p1022},
        {0x1.8p510, 0x1.2p1021},
        {0x1p-520, 0x1p-1040},  // a subnormal square, exact
        {0x1.8p-530, 0x1.2p-1059},
        {0x1p-540, 0.0},  // below the subnormals
        {1.4e-154, 0x0.e180ac27038f8p-1022},
        {0.0, 0.0},
    };
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            for (const Case& c : cases) {
                const double square = math_square(c.base);
                // Comparing bits makes a one-ulp error fail. The message names the case in %a form
                // because child_check takes a text.
                if (bits(square) != bits(c.square)) {
                    char what[80];
                    std::snprintf(what, sizeof what, "math_square(%a) == %a", c.base, c.square);
                    child_check(false, what);
                }
            }
        },
        ended_normally()));
}

// The fixtures above: each expected square is the correctly rounded product.
TEST(MathSquare, BoundaryFixturesAreWhatTheyClaim) {
    // Run in this process, these tie the hex literals to the library's sqrt, nextafter and log of
    // DBL_MAX, and to one rounded product.
    EXPECT_EQ(kLargestSquareBase, std::sqrt(DBL_MAX));
    EXPECT_EQ(std::nextafter(kLargestSquareBase, INFINITY), 0x1p512);
    EXPECT_EQ(kLargestExpArgument, std::log(DBL_MAX));  // and below it, as exp shows
    EXPECT_EQ(1.4e-154 * 1.4e-154, 0x0.e180ac27038f8p-1022);
}

}  // namespace
