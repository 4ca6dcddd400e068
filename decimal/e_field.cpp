#include "decimal/e_field.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "decimal/digit_text.h"
#include "decimal/e_field_digits.h"
#include "decimal/powers_of_ten.h"
#include "platform/bit_cast.h"

namespace {

// The exponent part of every decimal exponent a double can show, -324 to 308:
// "E-05", "E+99", "-120", "+308".
constexpr int kMinExponent = -324;
constexpr int kMaxExponent = 308;
constexpr std::array<std::array<char, 4>, kMaxExponent - kMinExponent + 1> kExponentParts = [] {
    std::array<std::array<char, 4>, kMaxExponent - kMinExponent + 1> parts{};
    for (int exponent = kMinExponent; exponent <= kMaxExponent; ++exponent) {
        std::array<char, 4>& part = parts[static_cast<std::size_t>(exponent - kMinExponent)];
        const char sign = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude <= 99) {
            part = {'E', sign, static_cast<char>('0' + magnitude / 10), static_cast<char>('0' + magnitude % 10)};
        } else {
            part = {sign, static_cast<char>('0' + magnitude / 100), static_cast<char>('0' + magnitude / 10 % 10),
                    static_cast<char>('0' + magnitude % 10)};
        }
    }
    return parts;
}();

void put_exponent(int exponent, char* out) {
    std::memcpy(out, kExponentParts[static_cast<std::size_t>(exponent - kMinExponent)].data(), 4);
}

using e_field_digits::Rounded;

// The digits shown, `kept` of them significant; zero shows as all zeros
// with the exponent 0.
[[gnu::always_inline]] inline Rounded field_digits(std::uint64_t m, int e, int kept) {
    if (m == 0) return {0, 1};
    return e_field_digits::round_twice(e_field_digits::leading18(m, e), kept);
}

// The three fields of the reports, each with a fixed layout after the sign:
// digit, point, d digits, exponent part.
template <int D>
std::size_t fixed_text(std::uint64_t m, int e, bool negative, char* out) {
    static_assert(D == 9 || D == 10 || D == 15);
    const Rounded rounded = field_digits(m, e, D + 1);

    out[0] = '-';  // overwritten by the first digit when there is no sign
    char* p = out + (negative ? 1 : 0);
    const std::uint64_t high = rounded.digits / 100000000;
    const std::uint32_t low = static_cast<std::uint32_t>(rounded.digits - high * 100000000);
    if constexpr (D == 15) {
        store8(p + 1, eight_digits(static_cast<std::uint32_t>(high)));
        p[0] = p[1];
        p[1] = '.';
        store8(p + 9, eight_digits(low));
    } else if constexpr (D == 10) {
        // high holds three digits
        p[0] = static_cast<char>('0' + high / 100);
        p[1] = '.';
        std::memcpy(p + 2, &kDigitPairs[2 * (high % 100)], 2);
        store8(p + 4, eight_digits(low));
    } else {
        // high holds two digits
        p[0] = kDigitPairs[2 * high];
        p[1] = '.';
        p[2] = kDigitPairs[2 * high + 1];
        store8(p + 3, eight_digits(low));
    }
    put_exponent(rounded.q - 1, p + D + 2);
    return static_cast<std::size_t>(D + 6 + (negative ? 1 : 0));
}

// Any other d: up to 16 significant digits, then zeros.
std::size_t any_text(std::uint64_t m, int e, bool negative, int d, char* out) {
    const int shown = d + 1;
    const int kept = shown < 16 ? shown : 16;
    const Rounded rounded = field_digits(m, e, kept);

    const std::uint64_t padded = rounded.digits * kPowersOfTen[static_cast<std::size_t>(16 - kept)];
    char digits[16];
    store8(digits, eight_digits(static_cast<std::uint32_t>(padded / 100000000)));
    store8(digits + 8, eight_digits(static_cast<std::uint32_t>(padded % 100000000)));

    char* p = out;
    if (negative) *p++ = '-';
    p[0] = digits[0];
    p[1] = '.';
    std::memcpy(p + 2, digits + 1, static_cast<std::size_t>(kept - 1));
    std::memset(p + 1 + kept, '0', static_cast<std::size_t>(shown - kept));
    put_exponent(rounded.q - 1, p + shown + 1);
    return static_cast<std::size_t>(d + 6 + (negative ? 1 : 0));
}

}  // namespace

std::size_t e_field_text(double value, int d, char* out) {
    const std::uint64_t bits = bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (1ULL << 52);
    const int e = biased == 0 ? -1074 : biased - 1075;
    const bool negative = ((bits >> 63) != 0) & (m != 0);  // negative zero prints as zero

    if (biased == 0x7FF) [[unlikely]] {
        // Infinities and not-a-numbers never reach a field (the traps stop
        // the run first); should one come, it fills its text with asterisks.
        const std::size_t length = e_field_text_length(value, d);
        std::memset(out, '*', length);
        return length;
    }
    switch (d) {
        case 15:
            return fixed_text<15>(m, e, negative, out);
        case 9:
            return fixed_text<9>(m, e, negative, out);
        case 10:
            return fixed_text<10>(m, e, negative, out);
        default:
            return any_text(m, e, negative, d, out);
    }
}

std::size_t e_field_text_length(double value, int d) {
    const std::uint64_t bits = bit_cast<std::uint64_t>(value);
    const bool negative = ((bits >> 63) != 0) & ((bits << 1) != 0);
    return static_cast<std::size_t>(d) + 6 + (negative ? 1 : 0);
}
