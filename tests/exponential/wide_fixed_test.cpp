// Wide fixed-point arithmetic against GMP's integers (and MPFR's rounding to
// doubles), on random operands at several widths.
#include "exponential/wide_fixed.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <random>

#include "tests/support/multiprecision.h"
#include "tests/support/wide_reference.h"

namespace {

// The number as an integer of units of its last limb.
class Integer : public GmpInteger {
public:
    Integer() = default;
    explicit Integer(const WideFixed& w) { wide_to_mpz(get(), w); }
};

bool same(const WideFixed& result, mpz_ptr expected) {
    Integer got(result);
    return mpz_cmp(got.get(), expected) == 0;
}

std::uint64_t low_64_bits(mpz_ptr z) {
    Integer rest;
    mpz_fdiv_r_2exp(rest.get(), z, 64);
    static_assert(sizeof(unsigned long) == 8);
    return mpz_get_ui(rest.get());
}

constexpr int kFractions[] = {1, 3, 6, 26};
constexpr int kRounds = 3000;

TEST(WideFixed, AddSubtractAndCompare) {
    std::mt19937_64 random(1);
    for (int fraction : kFractions) {
        for (int i = 0; i < kRounds; ++i) {
            WideFixed a = random_wide(random, fraction, 31);
            WideFixed b = random_wide(random, fraction, 31);
            Integer x(a), y(b);
            ASSERT_EQ(a < b, mpz_cmp(x.get(), y.get()) < 0);
            ASSERT_FALSE(a < a);
            Integer sum;
            mpz_add(sum.get(), x.get(), y.get());
            ASSERT_TRUE(same(a + b, sum.get())) << fraction;
            Integer difference;
            if (a < b) {
                mpz_sub(difference.get(), y.get(), x.get());
                ASSERT_TRUE(same(b - a, difference.get())) << fraction;
            } else {
                mpz_sub(difference.get(), x.get(), y.get());
                ASSERT_TRUE(same(a - b, difference.get())) << fraction;
            }
        }
    }
}

// Products truncated to the width, by a wide number and by a small one;
// quotients by a small one and by powers of two.
TEST(WideFixed, MultiplyDivideAndShift) {
    std::mt19937_64 random(2);
    for (int fraction : kFractions) {
        for (int i = 0; i < kRounds; ++i) {
            const WideFixed a = random_wide(random, fraction, 16);
            const WideFixed b = random_wide(random, fraction, 15);
            Integer x(a), y(b);
            Integer expected;
            mpz_mul(expected.get(), x.get(), y.get());
            mpz_fdiv_q_2exp(expected.get(), expected.get(), 32 * fraction);
            ASSERT_TRUE(same(a * b, expected.get())) << fraction;

            const auto factor = static_cast<std::uint32_t>(random() & 0xffff);
            mpz_mul_ui(expected.get(), x.get(), factor);
            ASSERT_TRUE(same(a.times(factor), expected.get())) << fraction;

            const auto divisor = static_cast<std::uint32_t>(random() | 1);
            mpz_fdiv_q_ui(expected.get(), x.get(), divisor);
            ASSERT_TRUE(same(a.divided_by(divisor), expected.get())) << fraction;

            const int shift = static_cast<int>(random() % (32 * fraction + 40));
            mpz_fdiv_q_2exp(expected.get(), x.get(), shift);
            ASSERT_TRUE(same(a.shifted_right(shift), expected.get())) << fraction << " >> " << shift;
        }
    }
}

// Bits in and out: from_bits against value * 2^exponent truncated, bits_at
// against the quotient's low 64 bits, top_bit against the bit length.
TEST(WideFixed, BitsInAndOut) {
    std::mt19937_64 random(3);
    for (int fraction : kFractions) {
        for (int i = 0; i < kRounds; ++i) {
            const std::uint64_t value = random() >> (random() % 64);
            // value * 2^exponent below 2^32, down to well below the last limb
            const int exponent = 32 - std::bit_width(value) - static_cast<int>(random() % (32 * fraction + 80));
            Integer expected;
            mpz_set_ui(expected.get(), static_cast<unsigned long>(value));
            const int shift = exponent + 32 * fraction;
            if (shift >= 0) mpz_mul_2exp(expected.get(), expected.get(), shift);
            else mpz_fdiv_q_2exp(expected.get(), expected.get(), -shift);
            ASSERT_TRUE(same(WideFixed::from_bits(value, exponent, fraction), expected.get()))
                << value << " * 2^" << exponent;

            const WideFixed a = random_wide(random, fraction, 20);
            if (a.is_zero()) continue;
            Integer x(a);
            const int cut = static_cast<int>(random() % (32 * fraction + 20)) - 32 * fraction;
            mpz_fdiv_q_2exp(expected.get(), x.get(), cut + 32 * fraction);
            ASSERT_EQ(a.bits_at(cut), low_64_bits(expected.get())) << fraction << " at " << cut;
            ASSERT_EQ(a.top_bit(), static_cast<int>(mpz_sizeinbase(x.get(), 2)) - 1 - 32 * fraction);
        }
    }
}

// Rounding to a double, normal, subnormal or infinite, as MPFR rounds the
// same value (no ties among random values this wide).
TEST(WideFixed, NearestDoubleAsMpfrRounds) {
    std::mt19937_64 random(4);
    MpfrNumber rounded(53);
    const DoubleExponentRange range;
    for (int fraction : {3, 6, 26}) {
        for (int i = 0; i < kRounds; ++i) {
            const WideFixed a = random_wide(random, fraction, 2);
            if (a.is_zero()) continue;
            const int scale = static_cast<int>(random() % 2200) - 1110;
            Integer x(a);
            int ternary = mpfr_set_z_2exp(rounded.get(), x.get(), scale - 32 * fraction, MPFR_RNDN);
            ternary = mpfr_subnormalize(rounded.get(), ternary, MPFR_RNDN);
            const double expected = mpfr_get_d(rounded.get(), MPFR_RNDN);
            ASSERT_EQ(a.nearest_double_bits(scale), std::bit_cast<std::uint64_t>(expected))
                << fraction << " limbs, scale " << scale;
        }
    }
}

// Exact halves go up, in the normal range and below it.
TEST(WideFixed, NearestDoubleRoundsHalvesUp) {
    const WideFixed one_and_half_ulp = WideFixed::from_bits((std::uint64_t{1} << 53) + 1, -53, 2);
    EXPECT_EQ(one_and_half_ulp.nearest_double_bits(0), std::bit_cast<std::uint64_t>(1.0 + 0x1p-52));
    const WideFixed one = WideFixed::from_bits(1, 0, 2);
    EXPECT_EQ(one.nearest_double_bits(-1075), std::bit_cast<std::uint64_t>(0x1p-1074));
    EXPECT_EQ(one.nearest_double_bits(-1076), 0u);
    EXPECT_EQ(one.nearest_double_bits(1024), 0x7ff0000000000000u);
}

}  // namespace
