// Unsigned integers of up to 2048 bits for exact conversions between decimal
// and binary: the real reader's quotients, the E fields' exact leading digits
// and, at compile time, their table of 128-bit powers of ten. Fixed storage,
// integer arithmetic only; the class's operations work in constant
// expressions too.
#pragma once
#include <array>
#include <bit>
#include <compare>
#include <cstdint>

#include "decimal/powers_of_ten.h"
#include "platform/assertion.h"

class BigInteger {
public:
    // 64-bit limbs, least significant first. Callers stay below 2^2048: the
    // reader's numbers below 2^1940, the E fields' below 2^1030.
    static constexpr int kLimbs = 32;

    constexpr BigInteger() = default;
    constexpr explicit BigInteger(std::uint64_t value) {
        limbs_[0] = value;
        size_ = value != 0 ? 1 : 0;
    }

    // *this · factor + addend.
    constexpr void multiply_add(std::uint64_t factor, std::uint64_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const Wide product = Wide{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            BURGERS_ASSERT(size_ < kLimbs);
            limbs_[size_++] = carry;
        }
        trim();  // a factor of zero
    }

    constexpr void multiply_pow5(int exponent) {
        for (; exponent >= kMaxPowerOfFive; exponent -= kMaxPowerOfFive) multiply_add(kPowersOfFive[kMaxPowerOfFive], 0);
        if (exponent > 0) multiply_add(kPowersOfFive[static_cast<std::size_t>(exponent)], 0);
    }

    constexpr void multiply_pow10(int exponent) {
        multiply_pow5(exponent);
        shift_left(exponent);
    }

    // floor(*this / divisor) for a divisor above zero; returns the remainder.
    constexpr std::uint64_t divide(std::uint64_t divisor) {
        BURGERS_ASSERT(divisor != 0);
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const Wide current = (Wide{remainder} << 64) | limbs_[i];
            limbs_[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = static_cast<std::uint64_t>(current % divisor);
        }
        trim();
        return remainder;
    }

    // floor(*this / 5^exponent).
    constexpr void divide_pow5(int exponent) {
        for (; exponent >= kMaxPowerOfFive; exponent -= kMaxPowerOfFive) divide(kPowersOfFive[kMaxPowerOfFive]);
        if (exponent > 0) divide(kPowersOfFive[static_cast<std::size_t>(exponent)]);
    }

    constexpr void shift_left(int bits) {
        BURGERS_ASSERT(bits >= 0);
        if (size_ == 0) return;
        const int words = bits / 64;
        const int part = bits % 64;
        int top = size_ - 1 + words;
        BURGERS_ASSERT(top < kLimbs);
        if (part == 0) {
            for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
        } else {
            // From the top down, so that no limb is overwritten before it is read.
            const std::uint64_t spill = limbs_[size_ - 1] >> (64 - part);
            if (spill != 0) {
                BURGERS_ASSERT(top + 1 < kLimbs);
                limbs_[++top] = spill;
            }
            for (int i = size_ - 1; i > 0; --i) limbs_[i + words] = (limbs_[i] << part) | (limbs_[i - 1] >> (64 - part));
            limbs_[words] = limbs_[0] << part;
        }
        for (int i = 0; i < words; ++i) limbs_[i] = 0;
        size_ = top + 1;
    }

    // *this − smaller, where smaller is at most *this.
    constexpr void subtract(const BigInteger& smaller) {
        BURGERS_ASSERT(smaller <= *this);
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t taken = i < smaller.size_ ? smaller.limbs_[i] : 0;
            const std::uint64_t difference = limbs_[i] - taken - borrow;
            borrow = (limbs_[i] < taken || (limbs_[i] == taken && borrow != 0)) ? 1 : 0;
            limbs_[i] = difference;
        }
        trim();
    }

    // The low 64 bits of floor(*this / 2^bits).
    constexpr std::uint64_t bits_from(int bits) const {
        const int whole = bits / 64;
        const int part = bits % 64;
        if (whole >= size_) return 0;
        std::uint64_t result = limbs_[whole] >> part;
        if (part != 0 && whole + 1 < size_) result |= limbs_[whole + 1] << (64 - part);
        return result;
    }

    // The number of significant bits; 0 for zero.
    constexpr int bit_length() const {
        return size_ == 0 ? 0 : 64 * (size_ - 1) + static_cast<int>(std::bit_width(limbs_[size_ - 1]));
    }

    constexpr bool is_zero() const { return size_ == 0; }

    friend constexpr std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        if (a.size_ != b.size_) return a.size_ <=> b.size_;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
        }
        return std::strong_ordering::equal;
    }
    friend constexpr bool operator==(const BigInteger& a, const BigInteger& b) { return (a <=> b) == 0; }

private:
    using Wide = unsigned __int128;  // g++, clang (wasm32 too) and mingw-w64 all have it

    // 5^27 is the largest power of five below 2^63.
    static constexpr int kMaxPowerOfFive = 27;
    static constexpr std::array<std::uint64_t, kMaxPowerOfFive + 1> kPowersOfFive = powers_of<5, kMaxPowerOfFive + 1>();

    // Keeps the top limb nonzero, so that equal values have equal sizes.
    constexpr void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::uint64_t limbs_[kLimbs] = {};
    int size_ = 0;
};

// The leading 64 bits of the quotient of two nonzero integers:
// numerator / denominator = (bits + f) · 2^(exponent − 63) with 0 ≤ f < 1,
// the top bit of `bits` set, and `inexact` when f is not zero.
struct QuotientBits {
    std::uint64_t bits;
    int exponent;
    bool inexact;
};

// Long division, one bit at a time; both arguments are used up.
QuotientBits leading_quotient_bits(BigInteger& numerator, BigInteger& denominator);
