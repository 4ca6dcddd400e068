// What every arithmetic mode promises its callers: in a guarded region bare
// doubles give their IEEE results without stopping the run, and after it the
// program's arithmetic stops again.
#include "runtime/arithmetic_mode.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "runtime/real.h"
#include "tests/runtime/child_check.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

volatile double zero = 0.0;
volatile double one = 1.0;
volatile double largest = DBL_MAX;
volatile double sink = 0.0;

TEST(ArithmeticMode, AGuardedRegionLetsBareDoublesFailQuietly) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            {
                arithmetic_mode::GuardedRegion guarded;
                sink = one / zero;
                CHILD_CHECK(std::isinf(sink));
                { arithmetic_mode::GuardedRegion nested; }
                sink = zero / zero;  // after a nested region has ended
                CHILD_CHECK(std::isnan(sink));
                sink = largest * 2.0;
                CHILD_CHECK(std::isinf(sink));
            }
            sink = Real(largest) * 2.0;
            CHILD_CHECK(!"the arithmetic did not stop after the region");
        },
        stop_with("\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n")));
}

TEST(ArithmeticMode, StartUpLeavesRoundingToNearestAndGradualUnderflow) {
    EXPECT_TRUE(ends_as(
        [] {
            start_up_floating_point();
            CHILD_CHECK(Real(one) / 3.0 == 0x1.5555555555555p-2);
            CHILD_CHECK(Real(-one) / 3.0 == -0x1.5555555555555p-2);
            CHILD_CHECK(Real(DBL_MIN) * 0.5 == 0x0.8p-1022);
            CHILD_CHECK(Real(DBL_MIN) / 3.0 == 0x0.5555555555555p-1022);
        },
        ended_normally()));
}

}  // namespace
