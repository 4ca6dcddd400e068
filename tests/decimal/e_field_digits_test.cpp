#include "decimal/e_field_digits.h"

#include "tests/support/double_bits.h"
#include "tests/support/e_field_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using e_field_digits::Leading18;

// Both ways of making the first 18 digits against the exact expansion. The
// fast way may decline only on a whole number of 19 digits at most, since it
// scales to 18 digits from an estimate of q that may be one short: there the
// truncated power of ten puts its product just below the whole number.
void expect_leading_digits_agree(std::uint64_t bits) {
    const Binary v = binary_of(bits);
    const Expansion expansion = exact_expansion(v.m, v.e);
    std::string first18 = expansion.digits.substr(0, 18);
    first18.resize(18, '0');
    const std::size_t significant = expansion.digits.find_last_not_of('0') + 1;

    const Leading18 exact = e_field_digits::exact_leading18(v.m, v.e);
    ASSERT_EQ(std::to_string(exact.digits), first18) << std::hex << "bits 0x" << bits;
    ASSERT_EQ(exact.q, expansion.q) << std::hex << "bits 0x" << bits;

    Leading18 fast{0, 0};
    if (e_field_digits::fast_leading18(v.m, v.e, fast)) {
        ASSERT_EQ(fast.digits, exact.digits) << std::hex << "bits 0x" << bits;
        ASSERT_EQ(fast.q, exact.q) << std::hex << "bits 0x" << bits;
    } else {
        ASSERT_LE(significant, 19U) << std::hex << "declined on bits 0x" << bits;
    }
}

TEST(EFieldDigits, FastAndExactAgreeOnRandomPatternsAndEveryExponent) {
    std::mt19937_64 random(31337);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        if ((bits >> 52) == 0x7FF || bits == 0) continue;
        expect_leading_digits_agree(bits);
    }
    for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
        for (int i = 0; i < 8; ++i) {
            const std::uint64_t bits = (biased << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
            if (bits != 0) expect_leading_digits_agree(bits);
        }
        if (biased != 0) expect_leading_digits_agree(biased << 52);
    }
}

TEST(EFieldDigits, ExactDecimalsMatchAndWholeOnesTakeTheExactPath) {
    const Binary ten_to_22 = binary_of(0x4480F0CF064DD592);
    Leading18 unused{0, 0};
    EXPECT_FALSE(e_field_digits::fast_leading18(ten_to_22.m, ten_to_22.e, unused));
    for (std::uint64_t bits : exact_decimals()) {
        expect_leading_digits_agree(bits);
        const Binary v = binary_of(bits);
        const Expansion expansion = exact_expansion(v.m, v.e);
        const bool whole = expansion.digits.find_last_not_of('0') + 1 <= 18;
        Leading18 fast{0, 0};
        const bool decided = e_field_digits::fast_leading18(v.m, v.e, fast);
        if (whole && expansion.q > 19) {
            EXPECT_FALSE(decided) << std::hex << "bits 0x" << bits;
        }
    }
}

}  // namespace
