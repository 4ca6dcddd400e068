#include "decimal/i_field.h"

#include <bit>
#include <cstring>

#include "decimal/digit_text.h"

std::size_t i_field_text(std::int32_t value, char* out) {
    const bool negative = value < 0;
    const std::uint32_t magnitude = negative ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    out[0] = '-';  // overwritten by the first digit when there is no sign
    char* p = out + (negative ? 1 : 0);
    const std::size_t sign = negative ? 1 : 0;
    if (magnitude < 100000000) {
        // The leading zeros are the lowest zero bytes; the last digit always shows.
        const std::uint64_t values = eight_digit_values(magnitude);
        const int leading = std::countr_zero(values | (1ULL << 56)) / 8;
        store8(p, (values | kAsciiZeros) >> (8 * leading));
        return sign + static_cast<std::size_t>(8 - leading);
    }
    const std::uint32_t high = magnitude / 100000000;  // 1 to 42
    const std::uint32_t low = magnitude - high * 100000000;
    std::size_t count = 1;
    if (high >= 10) {
        std::memcpy(p, &kDigitPairs[2 * high], 2);
        count = 2;
    } else {
        p[0] = static_cast<char>('0' + high);
    }
    store8(p + count, eight_digits(low));
    return sign + count + 8;
}
