/*
 * Converts wide fixed-point numbers to GMP integers and makes random ones for the wide
 * arithmetic's tests.
 */
#include "tests/support/wide_reference.h"

void wide_to_mpz(mpz_t out, const WideFixed& value) {
    mpz_set_ui(out, 0);
    // Goes from the integer limb (m = 0) down through each fraction limb, shifting in 32 bits per
    // limb.
    for (int m = 0; m <= value.fraction(); ++m) {
        mpz_mul_2exp(out, out, 32);
        mpz_add_ui(out, out, static_cast<unsigned long>(value.bits_at(-32 * m) & 0xffffffff));
    }
}

WideFixed random_wide(std::mt19937_64& random, int fraction, int integer_bits) {
    WideFixed value = WideFixed::from_bits(random() & ((std::uint64_t{1} << integer_bits) - 1), 0, fraction);
    for (int m = 1; m <= fraction; ++m) value = value + WideFixed::from_bits(random() & 0xffffffff, -32 * m, fraction);
    return value;
}
