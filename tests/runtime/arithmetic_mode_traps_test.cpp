// The trapped arithmetic mode: bare double operations stop the run through
// the processor's traps, and a guarded region holds them.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/arithmetic_mode.h"
#include "tests/runtime/child_check.h"
#include "tests/runtime/records_after_stop.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

// Operands the compiler cannot fold: every operation happens at run time.
volatile double zero = 0.0;
volatile double one = 1.0;
volatile double largest = DBL_MAX;
volatile double smallest_normal = DBL_MIN;
volatile double tiny = 1e-300;
volatile double sink = 0.0;

// Copies the double's object representation into an integer. Comparing the bits tells a subnormal
// or a negative zero apart where == on the values would not.
std::uint64_t bits(double value) {
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Shared by both division cases and the buffered-records test; the other frames are written out in
// place.
const char kDivideByZero[] =
    "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n";

// One trapped operation: its name for the trace, the code to run in the child, and the exact frame
// the stop must write.
struct TrapCase {
    const char* what;
    std::function<void()> operation;
    const char* frame;
};

// The cases cover divide by zero of either sign, invalid from 0/0 and from sqrt of a negative
// number, and overflow from both multiplication and addition.
TEST(ArithmeticModeTraps, TrappedConditionsStopWithTheirFrames) {
    const TrapCase cases[] = {
        {"1/0", [] { sink = one / zero; }, kDivideByZero},
        {"-1/0", [] { sink = -one / zero; }, kDivideByZero},
        {"0/0", [] { sink = zero / zero; },
         "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
        {"sqrt(-1)", [] { sink = std::sqrt(-one); },
         "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
        {"DBL_MAX*2", [] { sink = largest * 2.0; },
         "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
        {"DBL_MAX+DBL_MAX", [] { sink = largest + largest; },
         "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
    };
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ends_as(
            [&] {
                // Each case needs its own child, since a trap ends the process. The traps must be
                // armed here, before the operation runs.
                start_up_floating_point();
                c.operation();
                // Reached only when the operation did not trap, and the failed check then marks
                // the case as wrong.
                CHILD_CHECK(!"the operation did not trap");
            },
            stop_with(c.frame)));
    }
}

// Underflow and inexact must stay unarmed: several steps below round or underflow, yet the run has
// to end normally.
TEST(ArithmeticModeTraps, UnderflowAndInexactAreSilent) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            sink = smallest_normal * 0.5;  // gradual underflow: exact subnormal
            CHILD_CHECK(bits(sink) == 0x0008000000000000u);
            sink = smallest_normal / 3.0;  // a rounded subnormal
            CHILD_CHECK(std::fpclassify(sink) == FP_SUBNORMAL);
            // The product is about 1e-600, below even the smallest subnormal, so it rounds to +0,
            // whose bits are all zero.
            sink = tiny * tiny;  // below the subnormals: zero
            CHILD_CHECK(bits(sink) == 0);
            sink = sink * 5.0;  // denormal and zero operands are used as they are
            // The quotient is inexact; getting its value back shows that inexact did not stop the
            // run.
            sink = one / 3.0;
            CHILD_CHECK(bits(sink) == 0x3fd5555555555555u);
        },
        ended_normally()));
}

TEST(ArithmeticModeTraps, BufferedRecordsReachTheirFilesAfterATrap) {
    // The helper is given the division that traps and the frame that division's stop must write.
    expect_records_reach_their_files([] { sink = one / zero; }, kDivideByZero);
}

// Inside the region 1/0 yields infinity and leaves FE_DIVBYZERO raised, so holding the traps does
// not clear the flags; leaving the outer region must clear them and arm the traps again. If the
// nested region armed them on its exit, largest * 2.0 would stop with the overflow frame instead
// of the expected divide-by-zero one.
TEST(ArithmeticModeTraps, AGuardedRegionHoldsTheTrapsAndArmsThemAgainAfter) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            {
                arithmetic_mode::GuardedRegion guarded;
                sink = one / zero;
                CHILD_CHECK(std::isinf(sink));
                CHILD_CHECK(std::fetestexcept(FE_DIVBYZERO) != 0);
                {
                    arithmetic_mode::GuardedRegion nested;  // must not arm the traps early
                }
                sink = largest * 2.0;
                CHILD_CHECK(std::isinf(sink));
            }
            CHILD_CHECK(std::fetestexcept(FE_ALL_EXCEPT) == 0);  // raised flags are cleared
            sink = one / zero;
            CHILD_CHECK(!"the traps were not armed again");
        },
        stop_with(kDivideByZero)));
}

// Without start_up_floating_point the traps were never armed, and entering and leaving a region
// must not arm them, so 1/0 gives infinity and the run ends normally.
TEST(ArithmeticModeTraps, AGuardedRegionLeavesUnarmedTrapsUnarmed) {
    EXPECT_TRUE(ends_as(
        [] {
            { arithmetic_mode::GuardedRegion guarded; }
            sink = one / zero;
            CHILD_CHECK(std::isinf(sink));
        },
        ended_normally()));
}

}  // namespace
