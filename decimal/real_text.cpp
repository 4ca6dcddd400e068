#include "decimal/real_text.h"

#include <cstdint>

#include "decimal/big_integer.h"
#include "decimal/powers_of_ten.h"
#include "platform/bit_cast.h"

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
constexpr int kMaxBinaryExponent = 1023;
constexpr int kMinBinaryExponent = -1022;

// Rounds m * 2^(exponent - 63) (m with its top bit set; `sticky` when nonzero
// bits lie below m) to a 64-bit real, ties to even. False on overflow.
bool round_to_double(std::uint64_t m, bool sticky, int exponent, std::uint64_t& bits) {
    // 53 bits are kept for a normal result; fewer below the normal range.
    int shift = 11;
    if (exponent < kMinBinaryExponent) shift += kMinBinaryExponent - exponent;
    std::uint64_t kept = shift < 64 ? m >> shift : 0;
    const bool half = shift <= 64 && ((m >> (shift - 1)) & 1) != 0;
    if (shift >= 2) {
        const std::uint64_t below = shift - 1 >= 64 ? m : m & ((std::uint64_t{1} << (shift - 1)) - 1);
        sticky = sticky || below != 0;
    }
    if (half && (sticky || (kept & 1) != 0)) ++kept;

    if (exponent < kMinBinaryExponent) {
        // A subnormal's bits are its significand; rounding up to 2^52 gives
        // the smallest normal, whose bits are the same number.
        bits = kept;
        return true;
    }
    if (kept == kHiddenBit << 1) {
        kept = kHiddenBit;
        ++exponent;
    }
    if (exponent > kMaxBinaryExponent) return false;
    bits = (std::uint64_t(exponent + 1023) << 52) | (kept - kHiddenBit);
    return true;
}

// The value of `count` decimal digits, a word of up to 19 digits at a time.
BigInteger digits_value(const char* digits, int count) {
    BigInteger value;
    for (int i = 0; i < count;) {
        const int take = count - i < kMaxPowerOfTen ? count - i : kMaxPowerOfTen;
        std::uint64_t word = 0;
        for (const int end = i + take; i < end; ++i) word = word * 10 + static_cast<std::uint64_t>(digits[i] - '0');
        value.multiply_add(kPowersOfTen[static_cast<std::size_t>(take)], word);
    }
    return value;
}

// The bits of the real nearest to digits * 10^exponent, where `digits` holds
// `count` decimal digits (1 to 259, the first nonzero). False on overflow.
bool convert(const char* digits, int count, int exponent, std::uint64_t& bits) {
    // Decided from the digit count alone: the value lies in
    // [10^(count+exponent-1), 10^(count+exponent)).
    if (count + exponent - 1 >= 309) return false;  // >= 1e309
    if (count + exponent <= -324) {                 // < 1e-324, below half the smallest subnormal
        bits = 0;
        return true;
    }

    // value = numerator / denominator exactly. With count <= 259 and the
    // bounds above, the numerator stays below 10^310 and the denominator
    // below 10^583, about 1937 bits.
    BigInteger numerator = digits_value(digits, count);
    BigInteger denominator(1);
    if (exponent >= 0) {
        numerator.multiply_pow10(exponent);
    } else {
        denominator.multiply_pow10(-exponent);
    }
    const QuotientBits quotient = leading_quotient_bits(numerator, denominator);
    return round_to_double(quotient.bits, quotient.inexact, quotient.exponent, bits);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TextOutcome real_from_text(const char* text, std::size_t length, double& value) {
    if (length > kMaxRealTextLength) return TextOutcome::InvalidCharacter;
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Significant digits without leading and trailing zeros; `scale` is the
    // power of ten of the last digit kept.
    char digits[kMaxRealTextLength];
    int count = 0;
    int zeros_pending = 0;  // zeros seen after the last nonzero digit
    std::int64_t scale = 0;
    bool any_digit = false;
    bool point = false;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return TextOutcome::InvalidCharacter;
            point = true;
            continue;
        }
        if (!is_digit(c)) break;
        any_digit = true;
        if (point) --scale;
        if (c == '0') {
            if (count > 0) ++zeros_pending;
            continue;
        }
        for (; zeros_pending > 0; --zeros_pending) digits[count++] = '0';
        digits[count++] = c;
    }
    if (!any_digit) return TextOutcome::InvalidCharacter;
    // `scale` counted every digit after the point; the trailing zeros dropped
    // from `digits` move into the exponent.
    scale += zeros_pending;

    std::int64_t exponent = 0;
    if (i < length) {
        const char c = text[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
        else if (c != '+' && c != '-') return TextOutcome::InvalidCharacter;
        bool exponent_negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i == length) return TextOutcome::InvalidCharacter;
        for (; i < length; ++i) {
            if (!is_digit(text[i])) return TextOutcome::InvalidCharacter;
            // Clamped: beyond this every value overflows or vanishes anyway.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }

    std::uint64_t bits = 0;
    if (count > 0) {
        const std::int64_t total = exponent + scale;
        const int clamped = static_cast<int>(total > 5000 ? 5000 : total < -5000 ? -5000 : total);
        if (!convert(digits, count, clamped, bits)) return TextOutcome::OutOfRange;
    }
    value = bit_cast<double>(negative ? bits | kSignBit : bits);
    return TextOutcome::Converted;
}
