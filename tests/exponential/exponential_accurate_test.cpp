// The accurate path against MPFR at each of its precisions, alone and as the
// precision grows; hard-to-round arguments that the first precision leaves.
#include "exponential/exponential_accurate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>

#include "tests/support/exponential_hard_cases.h"
#include "tests/support/mpfr_reference.h"

namespace {

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Arguments over the domain, subnormal results and tiny arguments in turn.
double argument(std::mt19937_64& random, int i) {
    switch (i % 3) {
        case 0: return std::uniform_real_distribution<double>(-746.0, 709.78)(random);
        case 1: return std::uniform_real_distribution<double>(-746.0, -708.0)(random);
        default: {
            const std::uint64_t biased = random() % 1022;
            const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
            return std::bit_cast<double>((random() & std::uint64_t{1} << 63) | biased << 52 | mantissa);
        }
    }
}

TEST(ExponentialAccurate, MatchesMpfr) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 150000; ++i) {
        const double x = argument(random, i);
        ASSERT_EQ(bits(exponential_accurate(x)), bits(mpfr_exponential(x))) << std::hexfloat << x;
    }
}

// Each precision, when it decides, decides right; undecided arguments are
// rare at the first and absent after it.
TEST(ExponentialAccurate, EveryPrecisionRoundsAsMpfrWhenItDecides) {
    struct Level {
        int fraction;
        int arguments;
    };
    std::mt19937_64 random(12);
    for (const Level level : {Level{3, 60000}, Level{4, 20000}, Level{6, 20000}, Level{12, 4000}, Level{24, 1000}}) {
        int undecided = 0;
        for (int i = 0; i < level.arguments; ++i) {
            const double x = argument(random, i);
            const std::optional<double> result = exponential_at_precision(x, level.fraction);
            if (!result) {
                ++undecided;
                continue;
            }
            ASSERT_EQ(bits(*result), bits(mpfr_exponential(x))) << level.fraction << " limbs, " << std::hexfloat << x;
        }
        EXPECT_LE(undecided, 1) << level.fraction << " limbs";
    }
}

// 96 bits cannot decide arguments whose exponential lies within 2^-50 ulp of
// a midpoint, 192 can.
TEST(ExponentialAccurate, HardCasesNeedTheSecondPrecision) {
    for (const HardExponentialCase& c : kHardExponentialCases) {
        const double x = c.x;
        ASSERT_LE(mpfr_midpoint_closeness(x), -50.0) << std::hexfloat << x;
        EXPECT_FALSE(exponential_at_precision(x, 3).has_value()) << std::hexfloat << x;
        const std::optional<double> result = exponential_at_precision(x, 6);
        ASSERT_TRUE(result.has_value()) << std::hexfloat << x;
        EXPECT_EQ(bits(*result), bits(mpfr_exponential(x))) << std::hexfloat << x;
        EXPECT_EQ(bits(exponential_accurate(x)), bits(mpfr_exponential(x))) << std::hexfloat << x;
    }
}

}  // namespace
