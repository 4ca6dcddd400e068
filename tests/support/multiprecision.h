// MPFR numbers and GMP integers that clear themselves, for the references of
// the exponential's tests.
#pragma once

#include <gmp.h>
#include <mpfr.h>

class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

class GmpInteger {
public:
    GmpInteger() { mpz_init(value_); }
    ~GmpInteger() { mpz_clear(value_); }
    GmpInteger(const GmpInteger&) = delete;
    GmpInteger& operator=(const GmpInteger&) = delete;
    mpz_ptr get() { return value_; }

private:
    mpz_t value_;
};

// While it lives, MPFR's exponent range is the double's, so that a result
// rounded to 53 bits and then subnormalized is rounded as a double is,
// subnormal numbers and overflow to infinity included. MPFR's exponents count
// from 0.5 <= m < 1: 2^-1074 is 0.5 * 2^-1073, the largest just below 2^1024.
class DoubleExponentRange {
public:
    DoubleExponentRange() : min_(mpfr_get_emin()), max_(mpfr_get_emax()) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~DoubleExponentRange() {
        mpfr_set_emin(min_);
        mpfr_set_emax(max_);
    }
    DoubleExponentRange(const DoubleExponentRange&) = delete;
    DoubleExponentRange& operator=(const DoubleExponentRange&) = delete;

private:
    mpfr_exp_t min_;
    mpfr_exp_t max_;
};
