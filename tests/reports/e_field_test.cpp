#include "reports/e_field.h"
#include "reports/e_field_digits.h"

#include "tests/support/e_field_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// One E-field row: the double as raw IEEE bits so each value is named exactly, the width w, the
// digits after the point d, and the expected w bytes.
struct EFieldCase {
    std::uint64_t bits;
    int w;
    int d;
    const char* expected;
};

// Expected bytes are whole fields, leading blanks included.
const EFieldCase kEFieldCases[] = {
    {0x0000000000000000, 25, 15, "    0.000000000000000E+00"},
    {0x8000000000000000, 25, 15, "    0.000000000000000E+00"},  // negative zero
    {0x3FF0000000000000, 25, 15, "    1.000000000000000E+00"},
    {0xBFF0000000000000, 25, 15, "   -1.000000000000000E+00"},
    {0x3FC2492492492492, 25, 15, "    1.428571428571429E-01"},  // 1/7: 0.142857142857142849...
    {0x400AAAAAAAAAAAAB, 25, 15, "    3.333333333333334E+00"},  // 10/3: 3.33333333333333348...
    {0x3FC5555555555555, 20, 9, "     1.666666667E-01"},
    {0x3F9999999999999A, 20, 9, "     2.500000000E-02"},
    {0x3F9999999999999A, 25, 15, "    2.500000000000000E-02"},
    {0x3FB999999999999A, 25, 15, "    1.000000000000000E-01"},
    {0x3FEFFFFFFFFFFFFF, 25, 15, "    9.999999999999999E-01"},
    {0x3FEFFFFFFFFFFFFF, 20, 9, "     1.000000000E+00"},  // carry into a new first digit
    {0x2704A8729FC3DDB7, 25, 15, "    1.000000000000000-120"},
    {0x697F5AA543C31387, 25, 15, "    1.500000000000000+200"},
    {0x0000000000000001, 25, 15, "    4.940656458412465-324"},
    {0x0010000000000000, 25, 15, "    2.225073858507201-308"},
    {0x7FEFFFFFFFFFFFFF, 25, 15, "    1.797693134862316+308"},
    {0xFFEFFFFFFFFFFFFF, 25, 15, "   -1.797693134862316+308"},
    // 1e99 is 9.99999999999999967e98: both roundings carry into a new exponent.
    {0x547D42AEA2879F2E, 25, 15, "    1.000000000000000E+99"},
    {0x547D42AEA2879F2E, 20, 9, "     1.000000000E+99"},
    // The double below 1e100, 9.99999999999999821e99: E20.9 carries into three exponent digits.
    {0x54B249AD2594C37C, 25, 15, "    9.999999999999998E+99"},
    {0x54B249AD2594C37C, 20, 9, "     1.000000000+100"},
    {0x54B249AD2594C37D, 25, 15, "    1.000000000000000+100"},
    {0x4024000000000000, 18, 10, "  1.0000000000E+01"},
    {0x3FE0000000000000, 18, 10, "  5.0000000000E-01"},
    {0xBFE0000000000000, 18, 10, " -5.0000000000E-01"},
    {0xBFC5555555555555, 20, 9, "    -1.666666667E-01"},
    // More digits asked than 16: the 16 rounded digits, then zeros.
    {0x3FD5555555555555, 30, 20, "    3.33333333333333300000E-01"},
    {0x3FF0000000000000, 8, 0, "  1.E+00"},
    {0x3FF8000000000000, 6, 0, "2.E+00"},
    {0x3FF0000000000000, 7, 1, "1.0E+00"},
    // Too wide: asterisks.
    {0xBFF0000000000000, 10, 5, "**********"},
    {0x3FF0000000000000, 5, 0, "*****"},
    {0x3FF0000000000000, 1, 15, "*"},
    // Exact decimals: 1e22 and 2^70 (1180591620717411303424) at a whole
    // 18-digit boundary, 2^59 (576460752303423488) exactly 18 digits.
    {0x4480F0CF064DD592, 25, 15, "    1.000000000000000E+22"},
    {0x4450000000000000, 25, 15, "    1.180591620717411E+21"},
    {0x43A0000000000000, 25, 15, "    5.764607523034235E+17"},
    {0x43A0000000000000, 20, 9, "     5.764607523E+17"},
};

// The buffer is filled with '?' first, so any byte e_field leaves unwritten shows up as a
// mismatch; the message names the bits and the Ew.d descriptor.
TEST(EField, FieldsMatchTheTableByteForByte) {
    for (const EFieldCase& c : kEFieldCases) {
        std::string out(static_cast<std::size_t>(c.w), '?');
        e_field(std::bit_cast<double>(c.bits), c.w, c.d, out.data());
        EXPECT_EQ(out, c.expected) << std::hex << c.bits << " E" << std::dec << c.w << "." << c.d;
    }
}

// The integer counterpart of EFieldCase: a value, a width and the expected w bytes.
struct IFieldCase {
    std::int32_t value;
    int w;
    const char* expected;
};

// The rows sit on the edges of each width. In I9, 999999999 fits but 1000000000 needs ten columns.
// A negative value spends one column on the sign, so -99999999 is the widest that fits. The most
// negative int32 needs 11 columns, and I1 has no room for any sign.
const IFieldCase kIFieldCases[] = {
    {5, 9, "        5"},
    {0, 9, "        0"},
    {-5, 9, "       -5"},
    {100, 9, "      100"},
    {999999999, 9, "999999999"},
    {1000000000, 9, "*********"},
    {-99999999, 9, "-99999999"},
    {-100000000, 9, "*********"},
    {2147483647, 10, "2147483647"},
    {-2147483647 - 1, 11, "-2147483648"},
    {-2147483647 - 1, 10, "**********"},
    {7, 1, "7"},
    {-7, 1, "*"},
};

// As with the E table, the '?' fill exposes unwritten bytes.
TEST(IField, FieldsMatchTheTableByteForByte) {
    for (const IFieldCase& c : kIFieldCases) {
        std::string out(static_cast<std::size_t>(c.w), '?');
        i_field(c.value, c.w, out.data());
        EXPECT_EQ(out, c.expected) << c.value << " I" << c.w;
    }
}

TEST(IField, TextIsTheDecimalNotation) {
    // Every digit count, both sides of each power of ten, zeros inside, both signs.
    std::vector<std::int32_t> values = {0, 2147483647, -2147483647 - 1, 100000001, 1000000001, 2000000000};
    // The counter is 64-bit because the last multiplication takes power from 1e9 to 1e10, past the
    // int32 range. The largest value pushed, 1000000001, still fits in an int32.
    for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
        for (std::int64_t near = power - 1; near <= power + 1; ++near) {
            values.push_back(static_cast<std::int32_t>(near));
            values.push_back(static_cast<std::int32_t>(-near));
        }
    }
    std::mt19937 random(2718);
    for (int i = 0; i < 100000; ++i) {
        // Shifting a 32-bit draw right by 1 to 31 bits gives magnitudes up to 2^31-1 with every
        // bit length about equally likely, so short numbers are drawn about as often as long ones.
        // Their negations are added as well.
        const std::int32_t magnitude = static_cast<std::int32_t>(random() >> (1 + random() % 31));
        values.push_back(magnitude);
        values.push_back(-magnitude);
    }
    for (std::int32_t value : values) {
        // The text is compared over the returned length, not up to a terminator, so i_field_text
        // only has to fill kMaxIntegerText bytes at most.
        char text[kMaxIntegerText];
        const std::size_t length = i_field_text(value, text);
        ASSERT_EQ(std::string(text, length), std::to_string(value));
    }
}

// Sizes the buffer with e_field_text_capacity(d), lets e_field_text write into it, then trims the
// string to the length it returns.
std::string fast_text(std::uint64_t bits, int d) {
    std::string out(e_field_text_capacity(d), '?');
    out.resize(e_field_text(std::bit_cast<double>(bits), d, out.data()));
    return out;
}

void expect_matches_reference(std::uint64_t bits) {
    static constexpr int kDigitsAfterPoint[] = {15, 9, 10};  // E25.15, E20.9, E18.10
    // Splits the bits as IEEE binary64. A normal value gets the implicit 2^52 bit and exponent
    // biased-1075, so biased 1023 with a zero fraction is 2^52·2^-52 = 1. A subnormal keeps its
    // bare fraction with exponent -1074. The sign bit is ignored here because reference_e_text
    // receives the full bits.
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    // Zero has no expansion of its own, so m is replaced by 1. The expansion is built once and
    // shared by all three digit counts.
    const Expansion expansion = exact_expansion(m == 0 ? 1 : m, biased == 0 ? -1074 : biased - 1075);
    for (int d : kDigitsAfterPoint) {
        const std::string expected = reference_e_text(bits, d, &expansion);
        ASSERT_EQ(fast_text(bits, d), expected) << std::hex << "bits 0x" << bits << std::dec << " d " << d;
    }
}

TEST(EField, ReferenceAgreesOnTheTable) {
    // The reference itself must reproduce the hand-checked fields.
    for (const EFieldCase& c : kEFieldCases) {
        const std::string field = c.expected;
        // Asterisk rows have no digits to compare. Leading blanks are stripped because the
        // reference gives unpadded text.
        if (field.find('*') != std::string::npos) continue;
        const std::string text = field.substr(field.find_first_not_of(' '));
        EXPECT_EQ(reference_e_text(c.bits, c.d), text) << std::hex << c.bits;
    }
}

TEST(EField, FastPathMatchesReferenceOnRandomPatterns) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 2000000; ++i) {
        const std::uint64_t bits = random();
        // Only exponent field 0x7FF is skipped. Sign bits, zeros and subnormals from the random
        // stream all go through.
        if (((bits >> 52) & 0x7FF) == 0x7FF) continue;  // no infinities or not-a-numbers
        expect_matches_reference(bits);
    }
}

TEST(EField, FastPathMatchesReferenceNearPowersOfTen) {
    for (int p = -323; p <= 308; ++p) {
        const std::string text = "1e" + std::to_string(p);
        // Starts from the double strtod picks for each 1e p, from p = -323 up to 308.
        const std::uint64_t nearest = std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr));
        // Adding a step to the bits moves to the next larger magnitudes. Subtraction is guarded so
        // the unsigned value cannot wrap past zero. Setting bit 63 repeats the upward neighbours
        // as negatives.
        for (std::uint64_t step = 0; step <= 4; ++step) {
            expect_matches_reference(nearest + step);
            if (nearest > step) expect_matches_reference(nearest - step);
            expect_matches_reference((nearest + step) | (std::uint64_t{1} << 63));
        }
    }
}

TEST(EField, FastPathMatchesReferenceOnSubnormals) {
    // The smallest 4096 subnormals, then each 2^k-1 and 2^k for k from 12 to 52. At k = 52, 2^52
    // is the exponent field's first step, so the sweep crosses into normal numbers.
    for (std::uint64_t bits = 1; bits <= 4096; ++bits) expect_matches_reference(bits);
    for (int shift = 12; shift <= 52; ++shift) {
        const std::uint64_t top = std::uint64_t{1} << shift;
        expect_matches_reference(top - 1);
        expect_matches_reference(top);
    }
    std::mt19937_64 random(7);
    // Random fractions with a zero exponent field cover the rest of the subnormal range.
    for (int i = 0; i < 20000; ++i) expect_matches_reference(random() & ((std::uint64_t{1} << 52) - 1));
}

TEST(EField, FastPathMatchesReferenceAcrossEveryExponent) {
    // Every biased exponent, with fractions at both ends and in between.
    std::mt19937_64 random(99);
    // Biased exponents 0 to 0x7FE. Each gets a zero fraction, an all-ones fraction and 16 random
    // fractions; at biased 0 the zero fraction is zero itself.
    for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
        const std::uint64_t base = biased << 52;
        expect_matches_reference(base);
        expect_matches_reference(base | ((std::uint64_t{1} << 52) - 1));
        for (int i = 0; i < 16; ++i) expect_matches_reference(base | (random() & ((std::uint64_t{1} << 52) - 1)));
    }
}

using e_field_digits::Leading18;

// m and e of a finite nonzero double's magnitude.
struct Binary {
    // The integer significand; the value is m·2^e.
    std::uint64_t m;
    int e;
};

// The same split as in expect_matches_reference, without the zero substitution. Callers must pass
// a nonzero magnitude.
Binary binary_of(std::uint64_t bits) {
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Both ways of making the first 18 digits against the exact expansion. The
// fast way may decline only on a whole number of 19 digits at most, since it
// scales to 18 digits from an estimate of q that may be one short: there the
// truncated power of ten puts its product just below the whole number.
void expect_leading_digits_agree(std::uint64_t bits) {
    const Binary v = binary_of(bits);
    const Expansion expansion = exact_expansion(v.m, v.e);
    // The expansion's digits are cut or zero-padded to exactly 18. This matches std::to_string of
    // exact.digits only if that value always carries 18 digits with no leading zero.
    std::string first18 = expansion.digits.substr(0, 18);
    first18.resize(18, '0');
    // The count of digits up to the last nonzero one; it decides whether a decline is allowed.
    const std::size_t significant = expansion.digits.find_last_not_of('0') + 1;

    const Leading18 exact = e_field_digits::exact_leading18(v.m, v.e);
    ASSERT_EQ(std::to_string(exact.digits), first18) << std::hex << "bits 0x" << bits;
    ASSERT_EQ(exact.q, expansion.q) << std::hex << "bits 0x" << bits;

    Leading18 fast{0, 0};
    if (e_field_digits::fast_leading18(v.m, v.e, fast)) {
        ASSERT_EQ(fast.digits, exact.digits) << std::hex << "bits 0x" << bits;
        ASSERT_EQ(fast.q, exact.q) << std::hex << "bits 0x" << bits;
    } else {
        // A decline is accepted only when the value's digits end by the 19th.
        ASSERT_LE(significant, 19U) << std::hex << "declined on bits 0x" << bits;
    }
}

TEST(EFieldDigits, FastAndExactAgreeOnRandomPatternsAndEveryExponent) {
    std::mt19937_64 random(31337);
    for (int i = 0; i < 300000; ++i) {
        // The sign bit is cleared because both digit makers take the magnitude. Zero and exponent
        // field 0x7FF are skipped, matching Binary's finite nonzero rule.
        const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        if ((bits >> 52) == 0x7FF || bits == 0) continue;
        expect_leading_digits_agree(bits);
    }
    for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
        for (int i = 0; i < 8; ++i) {
            const std::uint64_t bits = (biased << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
            if (bits != 0) expect_leading_digits_agree(bits);
        }
        // Biased 0 is skipped here because its bare power would be zero.
        if (biased != 0) expect_leading_digits_agree(biased << 52);
    }
}

// Exact decimals c · 5^j · 2^s (c · 5^j below 2^53, so the double is exact):
// 0.5, 1e22, 2^70, 3e20 and the like. From 10^19 on their 18 leading digits
// are often a whole number, where the fast way must decline and the exact
// one decide; below, they sit on the digit boundaries of both roundings.
std::vector<std::uint64_t> exact_decimals() {
    std::vector<std::uint64_t> values;
    const std::uint64_t factors[] = {1, 3, 5, 7, 9, 11, 99, 12345, 4503599627370497};
    for (std::uint64_t c : factors) {
        // Multiplies by 5 while the product stays below 2^53, so each c·5^j is an exact double.
        // ldexp by 2^s keeps it exact at every s used: -80 to 120 around one, and 900 to 960 near
        // the top of the range.
        std::uint64_t mantissa = c;
        for (int j = 0; mantissa < (std::uint64_t{1} << 53); ++j, mantissa *= 5) {
            for (int s = -80; s <= 120; ++s) values.push_back(std::bit_cast<std::uint64_t>(std::ldexp(static_cast<double>(mantissa), s)));
            for (int s = 900; s <= 960; s += 20) values.push_back(std::bit_cast<std::uint64_t>(std::ldexp(static_cast<double>(mantissa), s)));
        }
    }
    return values;
}

TEST(EFieldDigits, ExactDecimalsMatchAndWholeOnesTakeTheExactPath) {
    // 10^22 is a whole number with few digits, so the fast way is required to decline on it.
    const Binary ten_to_22 = binary_of(0x4480F0CF064DD592);
    Leading18 unused{0, 0};
    EXPECT_FALSE(e_field_digits::fast_leading18(ten_to_22.m, ten_to_22.e, unused));
    for (std::uint64_t bits : exact_decimals()) {
        expect_leading_digits_agree(bits);
        const Binary v = binary_of(bits);
        const Expansion expansion = exact_expansion(v.m, v.e);
        // whole: every nonzero digit lies within the first 18.
        const bool whole = expansion.digits.find_last_not_of('0') + 1 <= 18;
        Leading18 fast{0, 0};
        const bool decided = e_field_digits::fast_leading18(v.m, v.e, fast);
        // A decline is required only for a whole value with q above 19. Below that, either outcome
        // is left to the checks in expect_leading_digits_agree.
        if (whole && expansion.q > 19) {
            EXPECT_FALSE(decided) << std::hex << "bits 0x" << bits;
        }
        expect_matches_reference(bits);
        // The full text is compared for both signs of each exact decimal.
        expect_matches_reference(bits | (std::uint64_t{1} << 63));
    }
}

TEST(EField, OtherWidthsMatchTheReference) {
    // Widths the reports do not use go through the general layout: fewer
    // digits than 16, exactly 16, and zeros after the 16th.
    std::vector<std::uint64_t> patterns = {0, std::uint64_t{1} << 63, 1, 0x3FEFFFFFFFFFFFFF, 0x54B249AD2594C37C,
                                           0x7FEFFFFFFFFFFFFF};
    std::mt19937_64 random(4242);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t bits = random();
        if (((bits >> 52) & 0x7FF) != 0x7FF) patterns.push_back(bits);
    }
    for (std::uint64_t bits : patterns) {
        // d runs from 0, where no digit follows the point, through 16 to 24, where the text is
        // padded with zeros after the 16th digit.
        for (int d = 0; d <= 24; ++d) {
            ASSERT_EQ(fast_text(bits, d), reference_e_text(bits, d)) << std::hex << "bits 0x" << bits << std::dec << " d " << d;
        }
    }
}

}  // namespace
