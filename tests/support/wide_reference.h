// Wide fixed-point numbers as GMP integers, for checking the wide arithmetic
// and what is built on it.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <random>

#include "exponential/wide_fixed.h"

// out = value * 2^(32 * fraction), exactly.
void wide_to_mpz(mpz_t out, const WideFixed& value);

// A number with random limbs: the fraction ones all random, the integer part
// below 2^integer_bits.
WideFixed random_wide(std::mt19937_64& random, int fraction, int integer_bits);
