/*
 * Checks BigInteger two ways: against exact values in a table, and against GMP on random operands
 * of many limbs. Both representations are turned into the same hexadecimal text, so one string
 * comparison covers every operation. The random tests share a pattern: an Operand carries a
 * BigInteger and an mpz_class that are built in step, an Operation changes both alike, and
 * expect_same compares them. A compile-time block shows the operations are constant expressions,
 * and debug builds also check that growth past the fixed limb count is caught.
 */
#include "decimal/big_integer.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The value in hexadecimal, read back 64 bits at a time.
std::string hex(const BigInteger& value) {
    // Zero has no bits and the loop would print nothing; "0" is what GMP's get_str gives for zero.
    if (value.is_zero()) return "0";
    std::string text;
    // Starts at the 64-bit chunk that holds the top bit: a bit_length of 65 gives 64/64*64 = 64,
    // so the chunks from bit 64 and bit 0 are read.
    for (int bit = (value.bit_length() - 1) / 64 * 64; bit >= 0; bit -= 64) {
        char chunk[17];
        // Only the first chunk is unpadded; later chunks keep their leading zeros, so 2^64 reads
        // "1" then "0000000000000000", as GMP writes it.
        std::snprintf(chunk, sizeof chunk, text.empty() ? "%llx" : "%016llx",
                      static_cast<unsigned long long>(value.bits_from(bit)));
        text += chunk;
    }
    return text;
}

std::string hex(const mpz_class& value) { return value.get_str(16); }

mpz_class mpz_of(std::uint64_t value) {
    // Built from 32-bit halves because unsigned long, the type GMP takes, may be only 32 bits
    // wide.
    mpz_class result(static_cast<unsigned long>(value >> 32));
    result <<= 32;
    result += static_cast<unsigned long>(value & 0xFFFFFFFF);
    return result;
}

std::uint64_t low64(const mpz_class& value) {
    // Masks to the low 64 bits, then reads them back as two 32-bit halves for the same width
    // reason.
    const mpz_class low = value & ((mpz_class(1) << 64) - 1);
    const mpz_class high = low >> 32;
    return (std::uint64_t{high.get_ui()} << 32) | mpz_class(low & 0xFFFFFFFF).get_ui();
}

// Exact values worked out with Python's integers (hex(5**341) and so on).
struct KnownValue {
    const char* what;
    std::function<BigInteger()> make;
    const char* expected_hex;
};

BigInteger power_of_two(int exponent) {
    BigInteger value(1);
    value.shift_left(exponent);
    return value;
}

const KnownValue kKnownValues[] = {
    {"5^341",
     [] {
         BigInteger v(1);
         v.multiply_pow5(341);
         return v;
     },
     "db68c2ca82ed2a05a67398db9f6820e15750d25a71e7f1c55d961fc86f24a66f59ca8d03e1034f8d885366301fae77ca5fc5160f9a5af"
     "170264ee7cfb894bca629bb912567c09523aeeff2bc98d37b6b231563c420fc06e3b36c46ed019e06312885f5"},
    {"10^308",
     [] {
         BigInteger v(1);
         v.multiply_pow10(308);
         return v;
     },
     "8e679c2f5e44ff8f570f09eaa7ea76485961db50c6d2b886e6ddcc111bca7dc5468df6bef700b5a0aa1cc7680c161008908e2b7cbdd99"
     "5151387b5e683525a14b104ea78e65cfa1254af49665af3bf5ed748af3a385e92169b1000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000"},
    {"floor(2^1000 / 5^100)",
     [] {
         BigInteger v = power_of_two(1000);
         v.divide_pow5(100);
         return v;
     },
     "dff9772470297ebd59787e2b93bc56f740626443927a9c5b921dcf1726a8ea7373ea3d51ebfebbcb534a18043e359e29914e7fa6b4ebb"
     "7b3f988455ea397c753d004116add51c82279bb2ebe257cd5d65d84bda371e3493aea85f4f4d9e08847"},
    {"(2^1024 - 1) * (2^64 - 1) + 12345",
     [] {
         BigInteger v = power_of_two(1024);
         v.subtract(BigInteger(1));
         // multiply_add(factor, addend) gives value·factor + addend, the same formula the GMP side
         // of kOperations uses.
         v.multiply_add(~std::uint64_t{0}, 12345);
         return v;
     },
     "fffffffffffffffeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
     "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
     "ffffffffffffffffffffffffffffffffffff000000000000303a"},
    {"floor((10^400 + 7) / (2^64 - 59))",
     [] {
         BigInteger v(1);
         v.multiply_pow10(400);
         v.multiply_add(1, 7);
         // divide leaves the quotient in v and returns the remainder.
         EXPECT_EQ(v.divide(~std::uint64_t{0} - 58), 0x7f657648346839a9u);  // the remainder
         return v;
     },
     "1b4ec7f91973ff42fcf508d899d350a927e75e43a195effb83e37252529949d29d6e675614cff88b695791bd79072e4acc6b803f4eb2da"
     "0a13966ca21b9b8c4b60054bdc40fcc244b6d425d171ada11de765f5633f79ec0b729c937da9fe000e0e2f383edac427a0839fa9ab0a"
     "40a441cdaf15076ce5db2a6759d8b618f982c5d1b4f1f7c181239754b3c41998c333e0856e31e634fcf4bec065800e364c6"},
    {"2^1900 - 3^1000",
     [] {
         BigInteger three(1);
         // 3^1000 is built by a thousand multiplications by 3, each with addend 0.
         for (int i = 0; i < 1000; ++i) three.multiply_add(3, 0);
         BigInteger v = power_of_two(1900);
         v.subtract(three);
         return v;
     },
     "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffe0d22feecac96747dbf3e2c5769934"
     "6842e7619d21e748c85a0d5dfb3cb9a3c0b304ae8dbf3b4f4094373e3e3dcadd0227ebb22c711539b48ebc6b1b5f026ef96bbd925edf"
     "582cb7ca7033cacc748dc5fb46457301df120537199d94ba729d3445c36865e94d3c8c4bab3dd2170c54e28b424f54cbf9e93ca7db2e"
     "49f5dc3eff785704e3abf9c52221fdbb54c20fe8e1156d3cb66f0a434c4b7737c4cf5ea59f9163e8571854931f9a42d5fb70cd6c623b"
     "d13f7cb7ce73b6bf3a908798241a9e96c842c47a4df"},
    {"1 - 1", [] {
         BigInteger v(1);
         v.subtract(BigInteger(1));
         return v;
     }, "0"},
    {"(2^64 + 5) * 0", [] {
         BigInteger v = power_of_two(64);
         v.multiply_add(1, 5);
         // A product with zero must still compare equal to BigInteger(0), as the check in
         // KnownValues requires.
         v.multiply_add(0, 0);
         return v;
     }, "0"},
};

TEST(BigInteger, KnownValues) {
    for (const KnownValue& c : kKnownValues) {
        const BigInteger value = c.make();
        EXPECT_EQ(hex(value), c.expected_hex) << c.what;
        // == must agree with the hex text: only the last two cases equal zero.
        EXPECT_EQ(value == BigInteger(0), std::string(c.expected_hex) == "0") << c.what;
    }
}

// The table of powers of ten is made at compile time: the operations must be
// constant expressions. 10^30 / 5^30 is 2^30.
constexpr BigInteger kTwoToThirty = [] {
    // 10^30 is 2^30·5^30, so dividing by 5^30 exactly leaves 2^30, and bits_from(0) must give 1 <<
    // 30.
    BigInteger value(1);
    value.multiply_pow10(30);
    value.divide_pow5(30);
    return value;
}();
static_assert(kTwoToThirty.bit_length() == 31 && kTwoToThirty.bits_from(0) == std::uint64_t{1} << 30);
static_assert(kTwoToThirty == BigInteger(std::uint64_t{1} << 30));

// Random operands in both representations: up to `max_limbs` limbs, with
// runs of all-zero and all-one limbs, where carries and borrows travel.
struct Operand {
    BigInteger big;
    mpz_class exact;
};

Operand random_operand(std::mt19937_64& random, int max_limbs) {
    Operand operand;
    // The limb count is drawn from 0 to max_limbs, so 0 limbs leaves both values at their zero
    // defaults.
    const int limbs = static_cast<int>(random() % static_cast<std::uint64_t>(max_limbs + 1));
    for (int i = 0; i < limbs; ++i) {
        std::uint64_t limb = random();
        // Half the limbs become all zeros or all ones (cases 0 and 1 of 4).
        switch (random() % 4) {
            case 0: limb = 0; break;
            case 1: limb = ~std::uint64_t{0}; break;
            default: break;
        }
        // Appending a limb is a shift by 64 and then an addend of the limb with factor 1.
        operand.big.shift_left(64);
        operand.big.multiply_add(1, limb);
        operand.exact = (operand.exact << 64) + mpz_of(limb);
    }
    return operand;
}

void expect_same(const BigInteger& big, const mpz_class& exact, const std::string& what) {
    ASSERT_EQ(hex(big), hex(exact)) << what;
    // mpz_sizeinbase gives 1 for zero, so zero is given the bit_length 0 that BigInteger has.
    ASSERT_EQ(big.bit_length(), exact == 0 ? 0 : static_cast<int>(mpz_sizeinbase(exact.get_mpz_t(), 2))) << what;
}

mpz_class power(unsigned base, int exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, static_cast<unsigned long>(exponent));
    return result;
}

// One operation on both representations, with an argument drawn for it.
struct Operation {
    const char* name;
    std::function<void(Operand&, std::mt19937_64&, std::string&)> apply;
};

// Operands of up to 20 limbs; each operation's argument keeps the result
// below 2^2048.
const Operation kOperations[] = {
    {"multiply_add",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         // The shift by 0 to 63 bits gives factors of every width, from full 64-bit down to 0 or
         // 1.
         const std::uint64_t factor = random() >> (random() % 64);
         const std::uint64_t addend = random() % 3 == 0 ? 0 : random();
         what = "factor " + std::to_string(factor) + " addend " + std::to_string(addend);
         x.big.multiply_add(factor, addend);
         x.exact = x.exact * mpz_of(factor) + mpz_of(addend);
     }},
    {"multiply_pow5",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         // The bounds keep the result small: a 1280-bit operand times 5^299 (about 694 bits) stays
         // under 1980 bits.
         const int exponent = static_cast<int>(random() % 300);
         what = "exponent " + std::to_string(exponent);
         x.big.multiply_pow5(exponent);
         x.exact *= power(5, exponent);
     }},
    {"multiply_pow10",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         const int exponent = static_cast<int>(random() % 200);
         what = "exponent " + std::to_string(exponent);
         x.big.multiply_pow10(exponent);
         x.exact *= power(10, exponent);
     }},
    {"divide",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         // The | 1 makes every divisor odd and never zero.
         const std::uint64_t divisor = (random() >> (random() % 64)) | 1;
         what = "divisor " + std::to_string(divisor);
         const std::uint64_t remainder = x.big.divide(divisor);
         // The remainder is below the divisor, which is below 2^64, so low64 gives it whole.
         ASSERT_EQ(remainder, low64(x.exact % mpz_of(divisor))) << what;
         x.exact /= mpz_of(divisor);
     }},
    {"divide_pow5",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         // 5^599 is above 2^1391, which exceeds any 20-limb operand, so some quotients fall to
         // zero.
         const int exponent = static_cast<int>(random() % 600);
         what = "exponent " + std::to_string(exponent);
         x.big.divide_pow5(exponent);
         // GMP's /= truncates, which is the floor here because values are never negative.
         x.exact /= power(5, exponent);
     }},
    {"shift_left",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         const int bits = static_cast<int>(random() % 700);
         what = "bits " + std::to_string(bits);
         x.big.shift_left(bits);
         x.exact <<= bits;
     }},
    {"subtract",
     [](Operand& x, std::mt19937_64& random, std::string& what) {
         // Something at most x: x itself, x less a little, or x shifted down.
         mpz_class smaller = x.exact;
         switch (random() % 3) {
             case 0: break;
             // A zero operand is left as it is, so the subtrahend is never negative.
             case 1: smaller = smaller > 0 ? smaller - 1 : smaller; break;
             default: smaller >>= static_cast<unsigned>(random() % 200); break;
         }
         BigInteger big_smaller;
         // Rebuilds the subtrahend 64 bits at a time from the top chunk; for zero, sizeinbase is
         // 1, so one zero limb is appended.
         for (int bit = (static_cast<int>(mpz_sizeinbase(smaller.get_mpz_t(), 2)) - 1) / 64 * 64; bit >= 0; bit -= 64) {
             big_smaller.shift_left(64);
             big_smaller.multiply_add(1, low64(smaller >> bit));
         }
         what = "minus " + hex(smaller);
         x.big.subtract(big_smaller);
         x.exact -= smaller;
     }},
};

TEST(BigInteger, OperationsAgreeWithGmp) {
    // A fixed seed, so a failing round happens again on every run.
    std::mt19937_64 random(20250101);
    for (const Operation& operation : kOperations) {
        for (int round = 0; round < 3000; ++round) {
            Operand x = random_operand(random, 20);
            const std::string before = hex(x.exact);
            std::string what;
            operation.apply(x, random, what);
            // The message holds the operation, the operand before it and the drawn argument,
            // enough to redo the case.
            expect_same(x.big, x.exact, std::string(operation.name) + " of " + before + ", " + what);
        }
    }
}

TEST(BigInteger, ComparisonAndBitsFromAgreeWithGmp) {
    std::mt19937_64 random(4711);
    for (int round = 0; round < 20000; ++round) {
        const Operand a = random_operand(random, 6);
        // A quarter of the b values copy a, to test equality; a quarter are then stepped down by
        // one, to test neighbours that differ only in low bits.
        Operand b = random() % 4 == 0 ? a : random_operand(random, 6);
        if (random() % 4 == 0 && b.exact > 0) {
            b.big.subtract(BigInteger(1));  // a neighbour
            b.exact -= 1;
        }
        const std::string what = hex(a.exact) + " and " + hex(b.exact);
        const int expected = cmp(a.exact, b.exact);
        // Only the sign of <=> is compared, because cmp fixes only the sign of its result.
        ASSERT_EQ((a.big <=> b.big) < 0, expected < 0) << what;
        ASSERT_EQ((a.big <=> b.big) > 0, expected > 0) << what;
        ASSERT_EQ(a.big == b.big, expected == 0) << what;

        // Bits from up to 449 go past the 384 bits of a 6-limb operand, so reading above the top
        // must give zeros.
        const int bits = static_cast<int>(random() % 450);
        ASSERT_EQ(a.big.bits_from(bits), low64(a.exact >> bits)) << hex(a.exact) << " from bit " << bits;
    }
}

// What leading_quotient_bits must give, from the definition: the exponent
// is floor(log2(n / d)), the bits floor(n / d · 2^(63 − exponent)).
QuotientBits expected_quotient(const mpz_class& n, const mpz_class& d) {
    // The difference of bit lengths is floor(log2(n/d)) or one more. For 1/3 it is 1 − 2 = −1.
    int exponent = static_cast<int>(mpz_sizeinbase(n.get_mpz_t(), 2)) - static_cast<int>(mpz_sizeinbase(d.get_mpz_t(), 2));
    const auto scaled = [&](int shift, mpz_class& remainder) {
        mpz_class top = n;
        mpz_class bottom = d;
        if (shift >= 0) top <<= static_cast<unsigned>(shift); else bottom <<= static_cast<unsigned>(-shift);
        mpz_class quotient;
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
        return quotient;
    };
    mpz_class remainder;
    // A zero quotient of n/d·2^(−exponent) means n/d < 2^exponent, so the exponent was one too
    // high. For 1/3, 2/3 truncates to 0 and the exponent becomes −2.
    if (scaled(-exponent, remainder) == 0) --exponent;
    // For 10/1 the exponent stays 3, and 10·2^60 gives 0xA000000000000000 with remainder 0, so the
    // result is exact.
    const mpz_class bits = scaled(63 - exponent, remainder);
    return {low64(bits), exponent, remainder != 0};
}

TEST(BigInteger, LeadingQuotientBits) {
    struct Case {
        std::uint64_t numerator;
        std::uint64_t denominator;
        QuotientBits expected;
    };
    // Last case: exponent 1 − 64 = −63, and 2^63/(2^64−1) truncates to 0, so it becomes −64. Then
    // 2^127/(2^64−1) is just over 2^63 + 0.5, so the bits are 2^63 and the result is inexact.
    const Case cases[] = {
        {1, 1, {std::uint64_t{1} << 63, 0, false}},
        {10, 1, {0xA000000000000000, 3, false}},
        {1, 3, {0xAAAAAAAAAAAAAAAA, -2, true}},
        {1, 10, {0xCCCCCCCCCCCCCCCC, -4, true}},
        {7, 7, {std::uint64_t{1} << 63, 0, false}},
        {~std::uint64_t{0}, 1, {~std::uint64_t{0}, 63, false}},
        {1, ~std::uint64_t{0}, {std::uint64_t{1} << 63, -64, true}},
    };
    for (const Case& c : cases) {
        BigInteger n(c.numerator);
        BigInteger d(c.denominator);
        const QuotientBits q = leading_quotient_bits(n, d);
        EXPECT_EQ(q.bits, c.expected.bits) << c.numerator << " / " << c.denominator;
        EXPECT_EQ(q.exponent, c.expected.exponent) << c.numerator << " / " << c.denominator;
        EXPECT_EQ(q.inexact, c.expected.inexact) << c.numerator << " / " << c.denominator;
    }

    // Sizes as the reader meets them: up to 10^310 over up to 10^583.
    std::mt19937_64 random(1618);
    for (int round = 0; round < 5000; ++round) {
        Operand n = random_operand(random, 17);
        Operand d = random_operand(random, 30);
        // A zero numerator or denominator has no logarithm and no quotient, so the round is
        // skipped.
        if (n.exact == 0 || d.exact == 0) continue;
        const QuotientBits expected = expected_quotient(n.exact, d.exact);
        const QuotientBits q = leading_quotient_bits(n.big, d.big);
        const std::string what = hex(n.exact) + " / " + hex(d.exact);
        ASSERT_EQ(q.bits, expected.bits) << what;
        ASSERT_EQ(q.exponent, expected.exponent) << what;
        ASSERT_EQ(q.inexact, expected.inexact) << what;
    }
}

#ifndef NDEBUG
// Debug and sanitizer builds catch a number growing beyond the limbs.
TEST(BigIntegerDeathTest, GrowingBeyondTheLimbsIsCaught) {
    BigInteger value(1);
    value.shift_left(64 * (BigInteger::kLimbs - 1) + 1);  // 2 in the top limb: still fits
    // Each EXPECT_DEATH runs its statement in a child process, so value is unchanged for the
    // second check. There, multiplying 2 in the top limb by 2^64−1 would need one more limb.
    EXPECT_DEATH(value.shift_left(64), "assertion failed: top < kLimbs");
    EXPECT_DEATH(value.multiply_add(~std::uint64_t{0}, 0), "assertion failed: size_ < kLimbs");
}
#endif

}  // namespace
