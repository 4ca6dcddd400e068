#include "decimal/e_field_digits.h"

#include "decimal/big_integer.h"

namespace e_field_digits {

Leading18 exact_leading18(std::uint64_t m, int e) {
    // v lies in [2^(b-1), 2^b), so q is the estimate or one more.
    const int b = 64 - std::countl_zero(m) + e;
    int q = floor_log10_pow2(b - 1) + 1;
    // t = floor(m · 2^e · 10^k) with k = 18 − q, below 10^19: 10^k is 5^k · 2^k,
    // and every multiplication comes before the divisions, whose floors then
    // make the one floor of the whole quotient.
    const int k = 18 - q;
    const int twos = e + k;
    BigInteger value(m);
    if (k > 0) value.multiply_pow5(k);
    if (twos > 0) value.shift_left(twos);
    if (k < 0) value.divide_pow5(-k);
    std::uint64_t t = value.bits_from(twos < 0 ? -twos : 0);
    if (t >= kPowersOfTen[18]) {
        t /= 10;
        ++q;
    }
    return {t, q};
}

}  // namespace e_field_digits
