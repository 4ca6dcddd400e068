/*
 * Checks medias, which writes um, dx times the sum of u over volumes 2 to N - 1; L1, the plain sum
 * of |ua - u| over the same volumes; and uma, the mean analytic velocity, which it computes from
 * Re without needing the grid. Boundary volumes never enter um or L1. For large Re, uma is
 * compared with a quotient whose exponent is not bounded. Run in a child under the run's
 * arithmetic, each failing operation must stop with its own frame, in the order um, L1, uma.
 */
#include "numerics/medias.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exponential/exponential.h"
#include "numerics/analitica.h"
#include "numerics/malha.h"
#include "runtime/arithmetic_mode.h"
#include "tests/numerics/problem_fixture.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

TEST(Medias, ThreeVolumesUseTheOneRealVolumeOnly) {
    ProblemState s = make_state(3, 1.0);
    // With dx = 1 for N = 3, um is u(2) alone and L1 is |0.75 - 0.25|, so any use of the boundary
    // values 100 and -100 would show.
    s.u(1) = 100.0;
    s.u(2) = 0.25;
    s.u(3) = -100.0;
    s.ua(1) = -5.0;
    s.ua(2) = 0.75;
    s.ua(3) = 5.0;
    // Starting all three at 42 shows that medias overwrites them rather than adding to them.
    s.um = s.L1 = s.uma = 42.0;
    medias(s);
    EXPECT_EQ(s.um, 0.25);
    EXPECT_EQ(s.L1, 0.5);
}

TEST(Medias, MidpointMeanAndPlainSumOfTheErrors) {
    ProblemState s = make_state(6, 1.0);  // dx = 0.25
    const double u[] = {9.0, 0.5, 1.0, -0.25, 2.0, 9.0};
    const double ua[] = {-9.0, 0.75, 1.0, 0.25, 1.0, -9.0};
    for (std::int32_t i = 1; i <= 6; ++i) {
        s.u(i) = u[i - 1];
        s.ua(i) = ua[i - 1];
    }
    medias(s);
    EXPECT_EQ(s.um, 0.8125);  // 0.25 * 3.25
    EXPECT_EQ(s.L1, 1.75);    // 0.25 + 0 + 0.5 + 1, not scaled by dx
}

TEST(Medias, NoIterationGivesAZeroNorm) {
    ProblemState s = make_state(1002, 10.0);
    malha(s);
    analitica(s);
    double sum = 0.0;
    for (std::int32_t i = 1; i <= s.N; ++i) s.u(i) = s.ua(i);
    // The sum starts from zero and runs upward from i = 2, so that EXPECT_EQ can demand um bit for
    // bit.
    for (std::int32_t i = 2; i <= s.N - 1; ++i) sum = sum + s.ua(i);
    medias(s);
    EXPECT_EQ(s.L1, 0.0);
    EXPECT_EQ(s.um, s.dx * sum);
    EXPECT_NEAR(s.um, s.uma, 1e-4);  // the midpoint rule for the same mean
}

struct MeanCase {
    double Re;
    double uma;
};

TEST(Medias, MeanAnalyticVelocity) {
    const MeanCase cases[] = {
        {1.0, 0.41802329313067355},   // (e - 2) / (e - 1)
        {-1.0, 0.5819767068693265},
        {10.0, 0.09995459800899031},
    };
    for (const MeanCase& c : cases) {
        // No grid or analytic solution is set, so uma here can depend only on Re.
        ProblemState s = make_state(3, c.Re);
        medias(s);
        EXPECT_EQ(s.uma, c.uma) << c.Re;
    }
}

// Where (exp(Re) - 1) Re exceeds the largest double the quotient must be the
// one 53-bit arithmetic with an unbounded exponent gives; below, the scaling
// must not change a bit of the plain quotient.
TEST(Medias, MeanAnalyticVelocityForLargeRe) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // 703.2 and 703.3 lie on either side of 703.22, where (exp(Re) - 1) Re passes the largest
    // double; 709.78 is just inside the exponential's range.
    for (const double Re : {600.0, 703.2, 703.3, 709.0, 709.78}) {
        ProblemState s = make_state(3, Re);
        medias(s);
        const double F = exponential(Re);
        // uma = (exp(Re) - Re - 1) / ((exp(Re) - 1) Re); for Re = 1 this reduces to the value
        // quoted above.
        const double numerator = (F - Re) - 1.0;
        const Wide denominator = Wide::of(F - 1.0) * Wide::of(Re);
        EXPECT_EQ(s.uma, (Wide::of(numerator) / denominator).to_double()) << Re;
        if (Re < 703.22) {
            EXPECT_FALSE(denominator.exceeds_double()) << Re;
            EXPECT_EQ(s.uma, numerator / ((F - 1.0) * Re)) << Re;
        } else {
            EXPECT_TRUE(denominator.exceeds_double()) << Re;
            // F > max / Re means the plain product F Re would overflow, even though uma stays near
            // 1/Re.
            EXPECT_GT(F, kLargest / Re);
        }
        EXPECT_NEAR(s.uma, 1.0 / Re, 1e-5) << Re;
    }
}

TEST(Medias, LargeReStopsOnlyBeyondTheExponentialsRange) {
    struct StopCase {
        double Re;
        int exit_status;
        std::string frame;
    };
    // 709.78 runs through with status 0 and no frame. 709.79 is past the exponential's range, so
    // the frame is the exponential's own, not a general overflow.
    const StopCase cases[] = {
        {709.78, 0, ""},
        {709.79, 1, math_frame("6203", "exp: OVERFLOW error")},
    };
    for (const StopCase& c : cases) {
        EXPECT_TRUE(ends_as(
            [&] {
                start_up_floating_point();
                ProblemState s = make_state(3, c.Re);
                medias(s);
            },
            stop_with(c.frame).with_status(c.exit_status)))
            << c.Re;
    }
}

// um, L1 and uma are computed in this order, each operation stopping the run
// where it fails: an overflowing sum comes before the exponential's overflow.
TEST(Medias, StopsAtTheFirstFailingOperation) {
    struct StopCase {
        const char* what;
        double u[3];   // u(2) to u(4)
        double ua[3];  // ua(2) to ua(4)
        double Re;
        std::string frame;
    };
    const std::string overflow = math_frame("6104", "floating-point error: overflow");
    // In the fourth case the u sum is 1e308 - 1e308 = 0, so um passes; each |ua - u| is 1.1e308,
    // and adding the two overflows.
    const StopCase cases[] = {
        {"sum of u", {1e308, 1e308, 0.0}, {0.0, 0.0, 0.0}, 1.0, overflow},
        {"sum of u, then exp(Re)", {1e308, 1e308, 0.0}, {0.0, 0.0, 0.0}, 710.0, overflow},
        {"ua - u", {-1e308, 0.0, 0.0}, {1e308, 0.0, 0.0}, 1.0, overflow},
        {"sum of |ua - u|", {1e308, -1e308, 0.0}, {-1e307, 1e307, 0.0}, 1.0, overflow},
        {"exp(Re) after finite sums", {1.0, 1.0, 1.0}, {0.5, 0.5, 0.5}, 710.0,
         math_frame("6203", "exp: OVERFLOW error")},
    };
    for (const StopCase& c : cases) {
        EXPECT_TRUE(ends_as(
            [&] {
                start_up_floating_point();
                ProblemState s = make_state(5, c.Re);
                // Only volumes 2 to 4 are set, the ones medias reads for N = 5.
                for (std::int32_t i = 2; i <= 4; ++i) {
                    s.u(i) = c.u[i - 2];
                    s.ua(i) = c.ua[i - 2];
                }
                medias(s);
            },
            stop_with(c.frame)))
            << c.what;
    }
}

}  // namespace
