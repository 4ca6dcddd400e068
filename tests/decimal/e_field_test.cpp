/*
 * Checks the E-field text formatter against a table of hand-checked fields and against a reference
 * text built from the exact decimal expansion of each double. fast_text writes into a buffer sized
 * by e_field_text_capacity and cuts it to the returned length, while e_field_text_length is
 * checked on its own against the same texts. The reference is first held to the hand-checked
 * table, so that its later agreement with the formatter carries weight. The other tests sweep
 * random patterns, values near each power of ten, subnormals, every biased exponent, exact
 * decimals and digit counts from 0 to 24.
 */
#include "decimal/e_field.h"

#include "tests/support/double_bits.h"
#include "tests/support/e_field_reference.h"
#include "tests/support/field_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::string fast_text(std::uint64_t bits, int d) {
    // Prefilling with '?' makes any character inside the returned length that the formatter failed
    // to write show up as a mismatch.
    std::string out(e_field_text_capacity(d), '?');
    out.resize(e_field_text(std::bit_cast<double>(bits), d, out.data()));
    return out;
}

// The text is the field without its leading blanks; a field of asterisks
// is a text longer than the width.
TEST(EField, TextsMatchTheHandCheckedFields) {
    for (const EFieldCase& c : kEFieldCases) {
        const std::string field = c.expected;
        const double value = std::bit_cast<double>(c.bits);
        // The length is computed apart from the text, so it is checked against the text's size
        // below and against the width for overflowing fields.
        const std::size_t length = e_field_text_length(value, c.d);
        // An overflowing field has no text to compare; the only check is that the predicted text
        // is longer than the field width.
        if (field.find('*') != std::string::npos) {
            EXPECT_GT(length, static_cast<std::size_t>(c.w)) << std::hex << c.bits;
            continue;
        }
        // Stripping the leading blanks turns a right-justified field such as "  X" into the bare
        // text "X".
        const std::string expected = field.substr(field.find_first_not_of(' '));
        EXPECT_EQ(fast_text(c.bits, c.d), expected) << std::hex << c.bits << " E" << std::dec << c.w << "." << c.d;
        EXPECT_EQ(length, expected.size()) << std::hex << c.bits;
    }
}

void expect_matches_reference(std::uint64_t bits) {
    static constexpr int kDigitsAfterPoint[] = {15, 9, 10};  // E25.15, E20.9, E18.10
    const Binary v = binary_of(bits);
    // The expansion depends only on the bits, so it is built once and shared by all three digit
    // counts.
    const Expansion expansion = exact_expansion(v.m == 0 ? 1 : v.m, v.e);  // zero: any, unused
    for (int d : kDigitsAfterPoint) {
        const std::string expected = reference_e_text(bits, d, &expansion);
        ASSERT_EQ(fast_text(bits, d), expected) << std::hex << "bits 0x" << bits << std::dec << " d " << d;
    }
}

TEST(EField, ReferenceAgreesOnTheTable) {
    // The reference itself must reproduce the hand-checked fields.
    for (const EFieldCase& c : kEFieldCases) {
        const std::string field = c.expected;
        if (field.find('*') != std::string::npos) continue;
        const std::string text = field.substr(field.find_first_not_of(' '));
        EXPECT_EQ(reference_e_text(c.bits, c.d), text) << std::hex << c.bits;
    }
}

TEST(EField, FastPathMatchesReferenceOnRandomPatterns) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 2000000; ++i) {
        const std::uint64_t bits = random();
        if (((bits >> 52) & 0x7FF) == 0x7FF) continue;  // no infinities or not-a-numbers
        expect_matches_reference(bits);
    }
}

TEST(EField, FastPathMatchesReferenceNearPowersOfTen) {
    // This covers the decimal exponents that doubles reach, from the smallest subnormal near
    // 1e-323 to 1e308, taking strtod's nearest double as the centre.
    for (int p = -323; p <= 308; ++p) {
        const std::string text = "1e" + std::to_string(p);
        const std::uint64_t nearest = std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr));
        for (std::uint64_t step = 0; step <= 4; ++step) {
            // Adding to the bit pattern steps to the next larger-magnitude doubles, up to four
            // units in the last place away.
            expect_matches_reference(nearest + step);
            // The guard keeps the unsigned subtraction from wrapping below zero.
            if (nearest > step) expect_matches_reference(nearest - step);
            // Setting bit 63 repeats the upward steps on the negative side.
            expect_matches_reference((nearest + step) | (std::uint64_t{1} << 63));
        }
    }
}

TEST(EField, FastPathMatchesReferenceOnSubnormals) {
    // With a zero exponent field, bit patterns 1 through 4096 are the 4096 smallest subnormals.
    for (std::uint64_t bits = 1; bits <= 4096; ++bits) expect_matches_reference(bits);
    for (int shift = 12; shift <= 52; ++shift) {
        const std::uint64_t top = std::uint64_t{1} << shift;
        // For each shift, top - 1 has every fraction bit below it set and top has one bit set; at
        // shift 52, top is the smallest normal, so the pair straddles the subnormal boundary.
        expect_matches_reference(top - 1);
        expect_matches_reference(top);
    }
    std::mt19937_64 random(7);
    // The mask keeps the exponent field zero, so every pattern is a subnormal or zero.
    for (int i = 0; i < 20000; ++i) expect_matches_reference(random() & ((std::uint64_t{1} << 52) - 1));
}

TEST(EField, FastPathMatchesReferenceAcrossEveryExponent) {
    // Every biased exponent, with fractions at both ends and in between.
    std::mt19937_64 random(99);
    // Stopping below 0x7FF leaves out infinities and not-a-numbers.
    for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
        const std::uint64_t base = biased << 52;
        expect_matches_reference(base);
        // base alone is the smallest fraction at this exponent, and the all-ones fraction is the
        // largest.
        expect_matches_reference(base | ((std::uint64_t{1} << 52) - 1));
        for (int i = 0; i < 16; ++i) expect_matches_reference(base | (random() & ((std::uint64_t{1} << 52) - 1)));
    }
}

TEST(EField, ExactDecimalsMatchTheReference) {
    for (std::uint64_t bits : exact_decimals()) {
        expect_matches_reference(bits);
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
        // Each pattern is checked at every digit count from 0 to 24, so both short layouts and
        // layouts with zeros past the 16th digit are exercised.
        for (int d = 0; d <= 24; ++d) {
            ASSERT_EQ(fast_text(bits, d), reference_e_text(bits, d)) << std::hex << "bits 0x" << bits << std::dec << " d " << d;
        }
    }
}

}  // namespace
