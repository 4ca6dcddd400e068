// ln 2, 1/n! and e^r in wide fixed point against MPFR, each against the
// error bound that the exponential's accurate path counts on.
#include "exponential/wide_exponential.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <random>

#include "tests/support/multiprecision.h"
#include "tests/support/wide_reference.h"

namespace {

// Wide enough for every value here exactly.
constexpr mpfr_prec_t kPrecision = 2000;

void set_wide(mpfr_ptr out, const WideFixed& w) {
    GmpInteger z;
    wide_to_mpz(z.get(), w);
    mpfr_set_z_2exp(out, z.get(), -32 * w.fraction(), MPFR_RNDN);  // exact
}

// (exact - w) in units of w's last limb.
double units_below(mpfr_ptr exact, const WideFixed& w) {
    MpfrNumber difference(kPrecision);
    set_wide(difference.get(), w);
    mpfr_sub(difference.get(), exact, difference.get(), MPFR_RNDN);
    mpfr_mul_2si(difference.get(), difference.get(), 32 * w.fraction(), MPFR_RNDN);
    return mpfr_get_d(difference.get(), MPFR_RNDN);
}

TEST(WideExponential, Ln2IsBelowByFewerThan2048Units) {
    MpfrNumber ln2(kPrecision);
    mpfr_const_log2(ln2.get(), MPFR_RNDN);
    const double below = units_below(ln2.get(), kWideLn2);
    EXPECT_GE(below, 0.0);
    EXPECT_LT(below, 2048.0);
}

TEST(WideExponential, InverseFactorialsAreBelowByFewerThanTwoUnits) {
    MpfrNumber inverse(kPrecision);
    for (int n = 0; n < kWideTerms; ++n) {
        mpfr_fac_ui(inverse.get(), static_cast<unsigned long>(n), MPFR_RNDN);
        mpfr_ui_div(inverse.get(), 1, inverse.get(), MPFR_RNDN);
        const double below = units_below(inverse.get(), kWideInverseFactorials[n]);
        EXPECT_GE(below, 0.0) << n;
        EXPECT_LT(below, 2.0) << n;
    }
}

// e^r within 2^(halvings + 4) units for random r in [0, 1), at each width
// and number of halvings the accurate path uses (and the table's 4 limbs).
TEST(WideExponential, StaysWithinItsErrorBound) {
    struct Width {
        int fraction;
        int halvings;
        int arguments;
    };
    std::mt19937_64 random(8);
    MpfrNumber exact(kPrecision);
    for (const Width w : {Width{3, 8, 3000}, Width{4, 8, 3000}, Width{6, 12, 1000}, Width{12, 16, 300},
                          Width{24, 24, 100}}) {
        double largest = 0.0;
        for (int i = 0; i < w.arguments; ++i) {
            WideFixed r = random_wide(random, w.fraction, 0);
            if (i == 0) r = WideFixed(w.fraction);  // e^0 = 1
            set_wide(exact.get(), r);
            mpfr_exp(exact.get(), exact.get(), MPFR_RNDN);
            const double error = std::fabs(units_below(exact.get(), wide_exponential(r, w.halvings)));
            ASSERT_LE(error, std::ldexp(1.0, w.halvings + 4)) << w.fraction << " limbs";
            if (error > largest) largest = error;
        }
        std::printf("%2d limbs, %2d halvings: largest error 2^%.1f units, bound 2^%d\n", w.fraction,
                    w.halvings, std::log2(largest), w.halvings + 4);
    }
}

}  // namespace
