/*
 * Computes MPFR references for the exponential's tests at precisions well above a double's: the
 * rounded result, a head and tail pair's error, e^x's nearness to a midpoint, and the arguments
 * where results overflow or underflow.
 */
#include "tests/support/mpfr_reference.h"

#include <mpfr.h>

#include "tests/support/multiprecision.h"

double mpfr_exponential(double x) {
    // Declared before y so that the double's exponent range holds for the exp and subnormalize
    // calls; setting x at 53 bits is exact.
    const DoubleExponentRange range;
    MpfrNumber y(53);
    mpfr_set_d(y.get(), x, MPFR_RNDN);
    int ternary = mpfr_exp(y.get(), y.get(), MPFR_RNDN);
    // The ternary from exp tells subnormalize which way y was already rounded, so a subnormal
    // result is not rounded twice.
    ternary = mpfr_subnormalize(y.get(), ternary, MPFR_RNDN);
    return mpfr_get_d(y.get(), MPFR_RNDN);
}

double mpfr_estimate_error(double head, double tail, int scale, double x) {
    MpfrNumber exact(300);
    MpfrNumber sum(300);
    mpfr_set_d(exact.get(), x, MPFR_RNDN);
    mpfr_exp(exact.get(), exact.get(), MPFR_RNDN);
    mpfr_div_2si(exact.get(), exact.get(), scale, MPFR_RNDN);
    mpfr_set_d(sum.get(), head, MPFR_RNDN);
    mpfr_add_d(sum.get(), sum.get(), tail, MPFR_RNDN);  // exact at 300 bits
    mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
    mpfr_abs(sum.get(), sum.get(), MPFR_RNDN);
    // Rounded up so that the reported error is never below the 300-bit one.
    return mpfr_get_d(sum.get(), MPFR_RNDU);
}

double mpfr_midpoint_closeness(double x) {
    MpfrNumber y(600);
    mpfr_set_d(y.get(), x, MPFR_RNDN);
    mpfr_exp(y.get(), y.get(), MPFR_RNDN);
    // y = m 2^e with 0.5 <= m < 1: its ulp as a double is 2^(e - 53), and
    // y / ulp - 1/2 lies the distance to a midpoint away from an integer.
    const mpfr_exp_t e = mpfr_get_exp(y.get());
    // Scaling to m 2^53 makes one ulp equal 1; after subtracting 0.5 the midpoints are integers,
    // and rint finds the nearest one.
    mpfr_mul_2si(y.get(), y.get(), 53 - e, MPFR_RNDN);
    mpfr_sub_d(y.get(), y.get(), 0.5, MPFR_RNDN);
    MpfrNumber nearest(600);
    mpfr_rint(nearest.get(), y.get(), MPFR_RNDN);
    mpfr_sub(y.get(), y.get(), nearest.get(), MPFR_RNDN);
    mpfr_abs(y.get(), y.get(), MPFR_RNDN);
    mpfr_log2(y.get(), y.get(), MPFR_RNDN);
    return mpfr_get_d(y.get(), MPFR_RNDN);
}

double mpfr_log_bound(bool overflow, bool below) {
    MpfrNumber bound(300);
    if (overflow) {
        // (2 - 2^-53) 2^1023, halfway between the largest double and 2^1024
        mpfr_set_ui_2exp(bound.get(), 1, 1024, MPFR_RNDN);
        MpfrNumber half_ulp(300);
        mpfr_set_ui_2exp(half_ulp.get(), 1, 970, MPFR_RNDN);
        mpfr_sub(bound.get(), bound.get(), half_ulp.get(), MPFR_RNDN);
    } else {
        mpfr_set_ui_2exp(bound.get(), 1, -1075, MPFR_RNDN);
    }
    mpfr_log(bound.get(), bound.get(), MPFR_RNDN);
    return mpfr_get_d(bound.get(), below ? MPFR_RNDD : MPFR_RNDU);
}
