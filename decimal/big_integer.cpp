#include "decimal/big_integer.h"

#include "platform/assertion.h"

QuotientBits leading_quotient_bits(BigInteger& numerator, BigInteger& denominator) {
    BURGERS_ASSERT(!numerator.is_zero() && !denominator.is_zero());
    // Line the two up so that 1 <= numerator / denominator < 2; the quotient's
    // binary exponent is then `exponent`.
    int exponent = numerator.bit_length() - denominator.bit_length();
    if (exponent >= 0) {
        denominator.shift_left(exponent);
    } else {
        numerator.shift_left(-exponent);
    }
    if (numerator < denominator) {
        numerator.shift_left(1);
        --exponent;
    }
    // The remainder stays below twice the denominator.
    std::uint64_t bits = 0;
    for (int bit = 0; bit < 64; ++bit) {
        bits <<= 1;
        if (numerator >= denominator) {
            numerator.subtract(denominator);
            bits |= 1;
        }
        numerator.shift_left(1);
    }
    return {bits, exponent, !numerator.is_zero()};
}
