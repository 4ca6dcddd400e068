/*
 * Splits a double's bit pattern into an integer mantissa and a power of two, and builds doubles
 * that are exact decimals for tests.
 */
#include "tests/support/double_bits.h"

#include <bit>
#include <cmath>

Binary binary_of(std::uint64_t bits) {
    // The mask keeps the 11 exponent bits and drops the sign, so the result describes the
    // magnitude.
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Zero and subnormals have no hidden bit and a fixed exponent of 1 - 1023 - 52 = -1074.
    if (biased == 0) return {fraction, -1074};
    // Normal values add the hidden bit and remove the bias 1023 plus the 52 fraction bits. For
    // example, 1.0 has biased exponent 1023, which gives 2^52 · 2^-52.
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

std::vector<std::uint64_t> exact_decimals() {
    std::vector<std::uint64_t> values;
    const std::uint64_t factors[] = {1, 3, 5, 7, 9, 11, 99, 12345, 4503599627370497};
    for (std::uint64_t c : factors) {
        std::uint64_t mantissa = c;
        // The mantissa is multiplied by 5 only while it stays below 2^53, so converting it to a
        // double and scaling with ldexp are both exact.
        for (; mantissa < (std::uint64_t{1} << 53); mantissa *= 5) {
            for (int s = -80; s <= 120; ++s) values.push_back(std::bit_cast<std::uint64_t>(std::ldexp(static_cast<double>(mantissa), s)));
            for (int s = 900; s <= 960; s += 20) values.push_back(std::bit_cast<std::uint64_t>(std::ldexp(static_cast<double>(mantissa), s)));
        }
    }
    return values;
}
