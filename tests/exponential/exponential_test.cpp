// The exponential against MPFR, bit for bit: over a million random arguments
// spread over the whole domain, on hard-to-round arguments and at the edges;
// the fast estimate against its error bound; the flags it may raise.
#include "exponential/exponential.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "exponential/exponential_estimate.h"
#include "tests/support/exponential_hard_cases.h"
#include "tests/support/mpfr_reference.h"

namespace {

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// A double of either sign with a random mantissa and an exponent drawn
// evenly from the subnormals up to 2^-2: every scale of tiny argument alike.
double tiny(std::mt19937_64& random) {
    const std::uint64_t biased = random() % 1022;
    const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t sign = random() & std::uint64_t{1} << 63;
    return std::bit_cast<double>(sign | biased << 52 | mantissa);
}

constexpr double kStep = 0x1.62e42fefa39efp-10;  // ln 2 / 512, near enough

struct Family {
    const char* name;
    int count;
    double (*draw)(std::mt19937_64&);
};

// Over a million arguments in all.
const Family kFamilies[] = {
    {"whole domain", 300000, [](std::mt19937_64& r) { return uniform(r, -746.0, 709.79); }},
    {"flow model's range", 200000, [](std::mt19937_64& r) { return uniform(r, -20.0, 20.0); }},
    {"subnormal results", 150000, [](std::mt19937_64& r) { return uniform(r, -746.0, -708.3); }},
    {"overflow threshold", 50000, [](std::mt19937_64& r) { return uniform(r, 709.0, 709.8); }},
    {"tiny arguments", 150000, tiny},
    // Where the reduced argument is largest: halfway between table points.
    {"ends of the reduction's intervals", 100000,
     [](std::mt19937_64& r) {
         return (std::floor(uniform(r, -740.0, 709.0) / kStep) + 0.5) * kStep + uniform(r, -0x1p-40, 0x1p-40);
     }},
    // Every kind of double: NaNs, infinities, huge and tiny ones.
    {"any bits", 100000, [](std::mt19937_64& r) { return std::bit_cast<double>(r()); }},
};

// The reference, a NaN coming back as it went in.
double expected_exponential(double x) { return std::isnan(x) ? x : mpfr_exponential(x); }

// Whether exponential(x) takes the accurate path: when the estimate's bound
// leaves the rounding open, to a double or near the bottom of the range to a
// multiple of 2^-1074.
bool takes_accurate_path(double x) {
    if (!(x >= -746.0 && x <= 709.78)) return false;
    const ExponentialEstimate e = exponential_estimate(x);
    double rounded;
    return e.scale <= -1022 ? !round_estimate_near_underflow(e, rounded) : !round_estimate(e, rounded);
}

TEST(Exponential, MatchesMpfrBitForBit) {
    std::mt19937_64 random(20250301);
    for (const Family& family : kFamilies) {
        int failures = 0;
        int estimated = 0;  // arguments for the estimate alone
        int undecided = 0;  // of those, left to the accurate path
        int accurate = 0;
        for (int i = 0; i < family.count; ++i) {
            const double x = family.draw(random);
            const double expected = expected_exponential(x);
            const double result = exponential(x);
            if (bits(result) != bits(expected) && ++failures <= 10) {
                ADD_FAILURE() << family.name << ": exp(" << std::hexfloat << x << ") gave " << result
                              << ", not " << expected;
            }
            const bool to_accurate_path = takes_accurate_path(x);
            accurate += to_accurate_path;
            if (std::fabs(x) < 704.0) {
                ++estimated;
                undecided += to_accurate_path;
            }
        }
        EXPECT_EQ(failures, 0) << family.name;
        // The bound leaves about one argument in 100 000 to the accurate path.
        EXPECT_LE(accurate, family.count / 10000 + 3) << family.name;
        std::printf("%-34s %7d arguments, %6d to the accurate path; of %6d for the estimate alone, %d\n",
                    family.name, family.count, accurate, estimated, undecided);
    }
}

// The proven bound against the error met: a mistake in it would show as an
// error near or above it where the reduced argument is largest.
TEST(Exponential, EstimateStaysWithinItsErrorBound) {
    std::mt19937_64 random(77);
    double largest = 0.0;
    for (int i = 0; i < 200000; ++i) {
        const Family& family = kFamilies[i % 2 == 0 ? 0 : 5];
        const double x = i % 7 == 0 ? tiny(random) : family.draw(random);
        if (!(std::fabs(x) <= 746.0)) continue;
        const ExponentialEstimate e = exponential_estimate(x);
        ASSERT_LT(std::fabs(e.tail), 0x1p-20) << std::hexfloat << x;
        ASSERT_TRUE(e.head >= 0.999 && e.head < 2.0) << std::hexfloat << x;
        const double error = mpfr_estimate_error(e.head, e.tail, e.scale, x);
        ASSERT_LE(error, kExponentialEstimateError) << std::hexfloat << x;
        if (error > largest) largest = error;
    }
    std::printf("largest estimate error 2^%.2f, bound 2^%.2f\n", std::log2(largest),
                std::log2(kExponentialEstimateError));
}

// They must reach the accurate path, since the estimate's bound cannot
// decide them, and come out as MPFR rounds them.
TEST(Exponential, HardCasesGoToTheAccuratePath) {
    for (const HardExponentialCase& c : kHardExponentialCases) {
        EXPECT_LE(mpfr_midpoint_closeness(c.x), c.closeness) << std::hexfloat << c.x;
        double rounded;
        EXPECT_FALSE(round_estimate(exponential_estimate(c.x), rounded)) << std::hexfloat << c.x;
        EXPECT_EQ(bits(exponential(c.x)), bits(mpfr_exponential(c.x))) << std::hexfloat << c.x;
    }
}

TEST(Exponential, EdgesOfTheDomain) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double largest = mpfr_log_bound(true, true);
    const double zero_below = mpfr_log_bound(false, true);
    // The largest finite result, infinity from the next argument on; the
    // smallest subnormal, zero from the next argument down; a normal and a
    // subnormal result either side of 2^-1022; the ends of the fast range.
    const double finite_arguments[] = {
        0.0, -0.0, 1.0, -1.0, largest, std::nextafter(zero_below, 0.0), -708.3964185322641, -708.39641853226422,
        704.0, -704.0, std::nextafter(704.0, 0.0), -707.0, std::nextafter(-707.0, 0.0), -746.0,
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min()};
    for (double x : finite_arguments) {
        EXPECT_EQ(bits(exponential(x)), bits(mpfr_exponential(x))) << std::hexfloat << x;
    }
    EXPECT_LT(exponential(largest), infinity);
    EXPECT_EQ(exponential(std::nextafter(largest, infinity)), infinity);
    EXPECT_EQ(bits(exponential(zero_below)), bits(0.0));
    EXPECT_EQ(bits(exponential(std::nextafter(zero_below, 0.0))), bits(0x1p-1074));
    EXPECT_EQ(exponential(infinity), infinity);
    EXPECT_EQ(bits(exponential(-infinity)), bits(0.0));
    for (std::uint64_t nan : {0x7ff8000000000000u, 0xfff8000000000001u, 0x7ff0000000000001u}) {
        EXPECT_EQ(bits(exponential(std::bit_cast<double>(nan))), nan) << std::hex << nan;
    }
}

// The program may run with the traps for these armed.
TEST(Exponential, RaisesNoInvalidDivideByZeroOrOverflowUpToTheThreshold) {
    const double largest = mpfr_log_bound(true, true);
    std::mt19937_64 random(5);
    std::vector<double> arguments;
    for (const Family& family : kFamilies) {
        for (int i = 0; i < 20000; ++i) {
            const double x = family.draw(random);
            if (!(x > largest)) arguments.push_back(x);  // NaNs included
        }
    }
    arguments.push_back(-std::numeric_limits<double>::infinity());
    arguments.push_back(std::bit_cast<double>(std::uint64_t{0x7ff0000000000001}));  // signalling
    for (const HardExponentialCase& c : kHardExponentialCases) arguments.push_back(c.x);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double sink = 0.0;
    for (double x : arguments) sink = exponential(x);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);

    for (double x : {std::nextafter(largest, 710.0), 710.0, 1e300}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        sink = exponential(x);
        EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0) << x;
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO), 0) << x;
    }
    (void)sink;
}

}  // namespace
