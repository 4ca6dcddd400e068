// The program's arithmetic stops at the operation that fails, with the same
// frames in every arithmetic mode, and otherwise gives the bare double's bits.
#include "runtime/real.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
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
// Each operation stores its result in this volatile sink, so the operation cannot be dropped as
// unused.
volatile double sink = 0.0;

// Each frame is the whole standard error a stopped child must leave; the M number tells invalid,
// divide by zero and overflow apart.
const std::string kInvalid = "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n";
const std::string kDivideByZero =
    "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n";
const std::string kOverflow = "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n";

struct StopCase {
    const char* what;
    std::function<void()> operation;
    std::string frame;
};

TEST(Real, AFailingOperationStopsWithItsFrame) {
    // In each row one operand is a Real and the other a plain double, on either side. 1e-300 /
    // 1e300 underflows to zero without a stop, so only the following division of 1 by that zero
    // stops.
    const StopCase cases[] = {
        {"1 / 0", [] { sink = Real(one) / zero; }, kDivideByZero},
        {"-1 / 0", [] { sink = Real(-one) / zero; }, kDivideByZero},
        {"1 / -0", [] { sink = one / Real(-zero); }, kDivideByZero},
        {"0 / 0", [] { sink = Real(zero) / zero; }, kInvalid},
        {"-0 / 0", [] { sink = -zero / Real(zero); }, kInvalid},
        {"max * 2", [] { sink = Real(largest) * 2.0; }, kOverflow},
        {"2 * max", [] { sink = 2.0 * Real(largest); }, kOverflow},
        {"max + max", [] { sink = Real(largest) + largest; }, kOverflow},
        {"-max - max", [] { sink = Real(-largest) - largest; }, kOverflow},
        {"1e300 / 1e-300", [] { sink = Real(1e300 * one) / (1e-300 * one); }, kOverflow},
        {"1e-300 / 1e300 is no failure, 1 / it is", [] { sink = one / (Real(1e-300 * one) / 1e300); },
         kDivideByZero},
        // Failures that a later operation would hide from a look at the end:
        // x / inf = 0, inf * 0 and inf - inf are not infinite.
        {"1 / (1e300 * 1e10)", [] { sink = one / (Real(1e300 * one) * 1e10); }, kOverflow},
        {"(max * 2) * 0", [] { sink = (Real(largest) * 2.0) * zero; }, kOverflow},
        {"(max + max) - (max + max)",
         [] {
             const Real twice = Real(largest) + largest;
             sink = twice - twice;
         },
         kOverflow},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ends_as(
            [&] {
                start_up_floating_point();
                c.operation();
                // Reached only when the operation did not stop; the negated literal is false, so
                // the check fails with that text.
                CHILD_CHECK(!"the operation did not stop the run");
            },
            stop_with(c.frame)));
    }
}

// Finite results are the bare double's, bit for bit, underflow included.
TEST(Real, FiniteResultsAreTheBareDoublesBits) {
    struct Operands {
        double a;
        double b;
    };
    const Operands cases[] = {
        {1.0, 3.0},          {0.1, 0.2},     {-2.5, 1e-5},   {DBL_MAX, 1.0},
        {DBL_MIN, 0.5},      {DBL_MIN, 3.0}, {1e-300, 1e-300}, {4.9e-324, 2.0},
        {-0.0, 1.0},         {0.0, -7.0},    {1e154, 1e154}, {-DBL_MAX, -1.0},
    };
    EXPECT_TRUE(ends_as(
        [&] {
            start_up_floating_point();
            for (const Operands& c : cases) {
                // Multiplying by the volatile one keeps both operands run-time values, so neither
                // the Real nor the plain expression is folded.
                const double a = c.a * one, b = c.b * one;
                // Bits are compared, so signed zeros and subnormal results such as 4.9e-324 * 2.0
                // must match exactly.
                CHILD_CHECK(std::bit_cast<std::uint64_t>(static_cast<double>(Real(a) + b)) ==
                            std::bit_cast<std::uint64_t>(a + b));
                CHILD_CHECK(std::bit_cast<std::uint64_t>(static_cast<double>(a - Real(b))) ==
                            std::bit_cast<std::uint64_t>(a - b));
                CHILD_CHECK(std::bit_cast<std::uint64_t>(static_cast<double>(Real(a) * Real(b))) ==
                            std::bit_cast<std::uint64_t>(a * b));
                CHILD_CHECK(std::bit_cast<std::uint64_t>(static_cast<double>(Real(a) / b)) ==
                            std::bit_cast<std::uint64_t>(a / b));
            }
        },
        ended_normally()));
}

TEST(Real, BufferedRecordsReachTheirFilesAfterAStop) {
    // The stop from dividing by zero must still leave the two history records and the untouched
    // report that the helper checks.
    expect_records_reach_their_files([] { sink = Real(one) / zero; }, kDivideByZero);
}

}  // namespace
