#include "reports/e_field.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "reports/e_field_digits.h"
#include "reports/short_copy.h"

namespace {

constexpr std::uint64_t kPow10[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
};

// 5^27 is the largest power of five below 2^63.
constexpr int kMaxPow5 = 27;
constexpr std::uint64_t kPow5[kMaxPow5 + 1] = {
    1ULL,
    5ULL,
    25ULL,
    125ULL,
    625ULL,
    3125ULL,
    15625ULL,
    78125ULL,
    390625ULL,
    1953125ULL,
    9765625ULL,
    48828125ULL,
    244140625ULL,
    1220703125ULL,
    6103515625ULL,
    30517578125ULL,
    152587890625ULL,
    762939453125ULL,
    3814697265625ULL,
    19073486328125ULL,
    95367431640625ULL,
    476837158203125ULL,
    2384185791015625ULL,
    11920928955078125ULL,
    59604644775390625ULL,
    298023223876953125ULL,
    1490116119384765625ULL,
    7450580596923828125ULL,
};

using u128 = unsigned __int128;

// Unsigned integer of up to 24 64-bit limbs, least significant first: enough
// for m·5^341 (the smallest subnormal) and for m·2^971 (the largest normal).
// Usable at compile time, where it makes the table of powers of ten.
class BigInt {
public:
    constexpr explicit BigInt(std::uint64_t value) : size_(1) { limb_[0] = value; }

    constexpr void multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 product = static_cast<u128>(limb_[i]) * factor + carry;
            limb_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) limb_[size_++] = carry;
    }

    constexpr void multiply_pow5(int k) {
        for (; k >= kMaxPow5; k -= kMaxPow5) multiply(kPow5[kMaxPow5]);
        if (k > 0) multiply(kPow5[k]);
    }

    // Division rounding down; the remainder is dropped.
    constexpr void divide(std::uint64_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const u128 current = (static_cast<u128>(remainder) << 64) | limb_[i];
            limb_[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = static_cast<std::uint64_t>(current % divisor);
        }
        while (size_ > 1 && limb_[size_ - 1] == 0) --size_;
    }

    constexpr void divide_pow5(int j) {
        for (; j >= kMaxPow5; j -= kMaxPow5) divide(kPow5[kMaxPow5]);
        if (j > 0) divide(kPow5[j]);
    }

    constexpr void shift_left(int bits) {
        const int whole = bits / 64;
        const int part = bits % 64;
        if (part != 0) {
            std::uint64_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint64_t next = limb_[i] >> (64 - part);
                limb_[i] = (limb_[i] << part) | carry;
                carry = next;
            }
            if (carry != 0) limb_[size_++] = carry;
        }
        if (whole != 0) {
            for (int i = size_ - 1; i >= 0; --i) limb_[i + whole] = limb_[i];
            for (int i = 0; i < whole; ++i) limb_[i] = 0;
            size_ += whole;
        }
    }

    // The low 64 bits of floor(value / 2^bits).
    constexpr std::uint64_t shifted_right(int bits) const {
        const int whole = bits / 64;
        const int part = bits % 64;
        if (whole >= size_) return 0;
        std::uint64_t result = limb_[whole] >> part;
        if (part != 0 && whole + 1 < size_) result |= limb_[whole + 1] << (64 - part);
        return result;
    }

    // The number of significant bits (the value is not zero).
    constexpr int bit_length() const { return 64 * (size_ - 1) + std::bit_width(limb_[size_ - 1]); }

private:
    std::uint64_t limb_[24] = {};
    int size_;
};

// floor(m · 2^e · 10^k) where the quotient is known to lie below 10^19.
// Fast path: 10^k splits into 5^k and 2^k, and 5^|k| fits in 64 bits.
std::uint64_t scaled(std::uint64_t m, int e, int k) {
    if (k >= 0 && k <= kMaxPow5) {
        const u128 product = static_cast<u128>(m) * kPow5[k];
        const int shift = e + k;
        return static_cast<std::uint64_t>(shift >= 0 ? product << shift : product >> -shift);
    }
    if (k < 0 && -k <= kMaxPow5) {
        const int j = -k;
        if (e - j < 0) return (m / kPow5[j]) >> (j - e);
        if (e - j <= 127 - 53) return static_cast<std::uint64_t>((static_cast<u128>(m) << (e - j)) / kPow5[j]);
    }
    // Exact big-integer path: far from 1 in magnitude (below about 1e-10 or
    // above about 1e45), and for subnormals.
    BigInt value(m);
    if (k >= 0) {
        value.multiply_pow5(k);
        const int shift = e + k;
        if (shift >= 0) {
            value.shift_left(shift);
            return value.shifted_right(0);
        }
        return value.shifted_right(-shift);
    }
    const int j = -k;
    if (e - j > 0) value.shift_left(e - j);
    value.divide_pow5(j);
    return value.shifted_right(j - e > 0 ? j - e : 0);
}

// floor(x · log10(2)), exact for |x| below 2620.
constexpr int floor_log10_pow2(int x) { return (x * 78913) >> 18; }

// floor(k · log2(10)); checked against exact bit lengths for every k of the
// table below.
constexpr int floor_log2_pow10(int k) { return (k * 1741647) >> 19; }

// The decimal scale 18 − q of the fast path, with q estimated from the binary
// exponent of the normalised m · 2^e (m shifted to 64 bits): from the largest
// double down to the smallest subnormal.
constexpr int kMinPower = 18 - (floor_log10_pow2(1023) + 1);
constexpr int kMaxPower = 18 - (floor_log10_pow2(-1074) + 1);

// 10^k ≈ (hi · 2^64 + lo) · 2^(floor_log2_pow10(k) − 127): the leading 128
// bits, truncated, so exact for 0 ≤ k ≤ 55 and less than the true value by
// under one unit in the last place otherwise.
struct Pow10Bits {
    std::uint64_t hi;
    std::uint64_t lo;
};

// A failed check stops the compilation: a throw cannot be evaluated in a
// constant expression.
constexpr void require(bool holds) {
    if (!holds) throw "power-of-ten table check failed";
}

constexpr Pow10Bits make_pow10_bits(int k) {
    if (k >= 0) {
        BigInt power(1);
        power.multiply_pow5(k);  // 10^k = 5^k · 2^k
        const int length = power.bit_length();
        require(floor_log2_pow10(k) == k + length - 1);
        if (length < 128) power.shift_left(128 - length);
        const int drop = length > 128 ? length - 128 : 0;
        return {power.shifted_right(drop + 64), power.shifted_right(drop)};
    }
    // 10^-j = 2^-j / 5^j, and 2^(length + 127) / 5^j lies in (2^127, 2^128)
    // since 5^j lies strictly between 2^(length − 1) and 2^length.
    const int j = -k;
    BigInt five(1);
    five.multiply_pow5(j);
    const int length = five.bit_length();
    require(floor_log2_pow10(k) == -j - length);
    BigInt quotient(1);
    quotient.shift_left(length + 127);
    quotient.divide_pow5(j);
    require(quotient.bit_length() == 128);
    return {quotient.shifted_right(64), quotient.shifted_right(0)};
}

// One entry per constant evaluation keeps each within the compilers' step limits.
template <int K>
constexpr Pow10Bits kPow10Entry = make_pow10_bits(K);

template <std::size_t... I>
constexpr std::array<Pow10Bits, sizeof...(I)> gather_powers(std::index_sequence<I...>) {
    return {{kPow10Entry<kMinPower + static_cast<int>(I)>...}};
}

constexpr std::array<Pow10Bits, kMaxPower - kMinPower + 1> kPowers =
    gather_powers(std::make_index_sequence<kMaxPower - kMinPower + 1>{});

constexpr const Pow10Bits& power_bits(int k) { return kPowers[static_cast<std::size_t>(k - kMinPower)]; }
static_assert(power_bits(0).hi == 1ULL << 63 && power_bits(0).lo == 0);
static_assert(power_bits(1).hi == 10ULL << 60 && power_bits(1).lo == 0);
static_assert(power_bits(-1).hi == 0xCCCCCCCCCCCCCCCCULL && power_bits(-1).lo == 0xCCCCCCCCCCCCCCCCULL);

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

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

// Eight bytes in text order, the first in the lowest byte of `word`.
void store8(char* out, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped |= ((word >> (8 * i)) & 0xFF) << (56 - 8 * i);
        word = swapped;
    }
    std::memcpy(out, &word, 8);
}

// The eight decimal digits of x < 10^8 with leading zeros, the first digit in
// the lowest byte, each still a number 0-9. The halves are split by lanes of
// one 64-bit word: two of 32 bits, four of 16, eight of 8; each multiply
// divides every lane at once (x · 10486 >> 20 is x / 100 below 10^4,
// x · 103 >> 10 is x / 10 below 100) and no lane spills into the next.
constexpr std::uint64_t eight_digit_values(std::uint32_t x) {
    std::uint64_t lanes = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
    const std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007FULL;
    lanes = hundreds | ((lanes - hundreds * 100) << 16);
    const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | ((lanes - tens * 10) << 8);
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

constexpr std::uint64_t eight_digits(std::uint32_t x) { return eight_digit_values(x) | kAsciiZeros; }

static_assert(eight_digits(12345678) == 0x3837363534333231ULL);
static_assert(eight_digits(99999999) == 0x3939393939393939ULL);
static_assert(eight_digits(0) == kAsciiZeros);

using e_field_digits::Leading18;

// The fast way to the leading digits, inlined into each field's text.
[[gnu::always_inline]] inline bool decide_leading18(std::uint64_t m, int e, Leading18& out) {
    // |v| = normal · 2^exponent with the top bit of `normal` set.
    const int zeros = std::countl_zero(m);  // m is not zero
    const std::uint64_t normal = m << zeros;
    const int exponent = e - zeros;
    // |v| lies in [2^(63 + exponent), 2^(64 + exponent)): q is this or one more.
    const int q = floor_log10_pow2(63 + exponent) + 1;
    const int k = 18 - q;

    // normal · (hi·2^64 + lo) is a 192-bit product X; |v| · 10^k is X / 2^(64 + point)
    // plus less than normal / 2^(64 + point) for the truncated power. `top` is X / 2^64.
    const Pow10Bits& power = power_bits(k);
    const u128 top = static_cast<u128>(normal) * power.hi + ((static_cast<u128>(normal) * power.lo) >> 64);
    const int point = 63 - exponent - floor_log2_pow10(k);  // 63 to 71 whenever the floor is decided

    // The true value exceeds X by less than 2^64, so the floor is X's unless
    // the fraction bits of `top` are all ones.
    const u128 fraction_mask = (u128{1} << point) - 1;
    if ((top & fraction_mask) == fraction_mask) return false;
    const std::uint64_t t = static_cast<std::uint64_t>(top >> point);  // 18 or 19 digits
    const bool nineteen = t >= kPow10[18];
    out = {nineteen ? t / 10 : t, q + (nineteen ? 1 : 0)};
    return true;
}

// The fast way, and the exact one (out of line: seldom taken) where it declines.
[[gnu::always_inline]] inline Leading18 leading_digits(std::uint64_t m, int e) {
    Leading18 lead;
    if (decide_leading18(m, e, lead)) [[likely]]
        return lead;
    return e_field_digits::exact_leading18(m, e);
}

// The significant digits of a field: the `kept` = min(shown, 16) leading
// digits after both roundings, and q after their carries. Rounding to 17
// digits by the 18th and then to `kept` by the next digit: s may become 10^17
// on a carry, and then r becomes 10^kept, which the one test below turns into
// 10^(kept − 1) with q + 1, as a carry out of either rounding must.
struct Rounded {
    std::uint64_t digits;
    int q;
};

// Inlined with a constant `kept`, the divisions become multiplications.
[[gnu::always_inline]] inline Rounded round_to(const Leading18& lead, int kept) {
    const std::uint64_t divisor = kPow10[17 - kept];
    const std::uint64_t s = (lead.digits + 5) / 10;
    const std::uint64_t r = (s + divisor / 2) / divisor;
    if (r == kPow10[kept]) [[unlikely]]
        return {kPow10[kept - 1], lead.q + 1};
    return {r, lead.q};
}

// The three fields of the reports, each with a fixed layout after the sign:
// digit, point, d digits, exponent part.
template <int D>
std::size_t fixed_text(std::uint64_t m, int e, bool negative, char* out) {
    static_assert(D == 9 || D == 10 || D == 15);
    Rounded rounded{0, 1};  // zero: all digits 0, exponent 0
    if (m != 0) rounded = round_to(leading_digits(m, e), D + 1);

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
    Rounded rounded{0, 1};
    if (m != 0) rounded = round_to(leading_digits(m, e), kept);

    const std::uint64_t padded = rounded.digits * kPow10[16 - kept];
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

// The leading blanks of a field `width` wide: out[0, count). One fixed
// eight-byte store covers the usual few; it may reach into the place of the
// text, which is written afterwards.
void put_blanks(char* out, std::size_t count, std::size_t width) {
    if (width >= 8) {
        std::memcpy(out, "        ", 8);
        if (count > 8) std::memset(out + 8, ' ', count - 8);
    } else {
        std::memset(out, ' ', count);
    }
}

}  // namespace

namespace e_field_digits {

bool fast_leading18(std::uint64_t m, int e, Leading18& out) { return decide_leading18(m, e, out); }

[[gnu::noinline]] Leading18 exact_leading18(std::uint64_t m, int e) {
    // v lies in [2^(b-1), 2^b), so q is the estimate or one more.
    const int b = 64 - std::countl_zero(m) + e;
    int q = floor_log10_pow2(b - 1) + 1;
    std::uint64_t t = scaled(m, e, 18 - q);
    if (t >= kPow10[18]) {
        t /= 10;
        ++q;
    }
    return {t, q};
}

}  // namespace e_field_digits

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

std::size_t e_field_text(double value, int d, char* out) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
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

void i_field(std::int32_t value, int w, char* out) {
    char text[kMaxIntegerText];
    const std::size_t length = i_field_text(value, text);
    const std::size_t width = static_cast<std::size_t>(w);
    if (length > width) {
        std::memset(out, '*', width);
        return;
    }
    put_blanks(out, width - length, width);
    copy_short(out + (width - length), text, length);
}

std::size_t e_field_text_length(double value, int d) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = ((bits >> 63) != 0) & ((bits << 1) != 0);
    return static_cast<std::size_t>(d) + 6 + (negative ? 1 : 0);
}

void e_field(double value, int w, int d, char* out) {
    const std::size_t length = e_field_text_length(value, d);
    const std::size_t width = static_cast<std::size_t>(w);
    if (length > width) {
        std::memset(out, '*', width);
        return;
    }
    put_blanks(out, width - length, width);
    e_field_text(value, d, out + (width - length));
}
