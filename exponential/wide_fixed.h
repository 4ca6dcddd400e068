// Unsigned fixed-point numbers of up to a few hundred bits, for the
// exponential's accurate path and for the tables it builds when compiling.
// Limb 0 holds the integer part and limb i the bits of weight 2^(-32i) to
// 2^(31-32i); a number uses limbs 0 to fraction(). Whatever an operation drops
// is truncated, so its result lies less than one unit of the last limb below
// the exact one: the error bounds of the callers count on that.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/assertion.h"

class WideFixed {
public:
    static constexpr int kMaxFraction = 26;

    // Zero with `fraction` limbs after the point.
    constexpr explicit WideFixed(int fraction = kMaxFraction) : fraction_(fraction) {
        BURGERS_ASSERT(fraction >= 0 && fraction <= kMaxFraction);
    }

    // value * 2^exponent, truncated; the integer part must stay below 2^32.
    static constexpr WideFixed from_bits(std::uint64_t value, int exponent, int fraction) {
        BURGERS_ASSERT(value == 0 || static_cast<int>(std::bit_width(value)) + exponent <= 32);
        WideFixed result(fraction);
        for (int m = 0; m <= fraction; ++m) {
            const int shift = exponent + 32 * m;  // where the limb's lowest bit falls in value
            std::uint64_t part = 0;
            if (shift >= 0 && shift < 32) part = value << shift;
            if (shift < 0 && shift > -64) part = value >> -shift;
            result.limb_[m] = static_cast<std::uint32_t>(part);
        }
        return result;
    }

    constexpr int fraction() const { return fraction_; }

    // The same number with fewer limbs after the point.
    constexpr WideFixed truncated(int fraction) const {
        BURGERS_ASSERT(fraction <= fraction_);
        WideFixed result(fraction);
        for (int m = 0; m <= fraction; ++m) result.limb_[m] = limb_[m];
        return result;
    }

    constexpr bool is_zero() const {
        for (int m = 0; m <= fraction_; ++m) {
            if (limb_[m] != 0) return false;
        }
        return true;
    }

    // floor(value / 2^exponent) mod 2^64. The bits below the cut add up to
    // less than one, so flooring the one limb that straddles it is enough.
    constexpr std::uint64_t bits_at(int exponent) const {
        std::uint64_t result = 0;
        for (int m = 0; m <= fraction_; ++m) {
            const int shift = -32 * m - exponent;
            if (shift >= 0 && shift < 64) result += std::uint64_t{limb_[m]} << shift;
            if (shift < 0 && shift > -32) result += limb_[m] >> -shift;
        }
        return result;
    }

    // e with 2^e <= value < 2^(e+1); the value must not be zero.
    constexpr int top_bit() const {
        BURGERS_ASSERT(!is_zero());
        int m = 0;
        while (limb_[m] == 0) ++m;
        return 31 - std::countl_zero(limb_[m]) - 32 * m;
    }

    // The bits of the double nearest value * 2^scale (half up, which is all
    // a comparison of two bounds needs), subnormal below 2^-1022, infinity
    // above the largest double. The value must not be zero.
    constexpr std::uint64_t nearest_double_bits(int scale) const {
        const int top = top_bit();
        const int exponent = top + scale;
        if (exponent > 1023) return 0x7ff0000000000000;
        const int last = exponent >= -1022 ? top - 52 : -1074 - scale;  // weight of the last bit kept
        const std::uint64_t rounded = (bits_at(last - 1) + 1) >> 1;
        // Normal: the mantissa's leading one adds one to the exponent field,
        // and a mantissa rounded up to 2^53 moves on to the next binade.
        if (exponent >= -1022) return (static_cast<std::uint64_t>(exponent + 1022) << 52) + rounded;
        return rounded;  // a count of 2^-1074, the smallest normal once it reaches 2^52
    }

    friend constexpr bool operator<(const WideFixed& a, const WideFixed& b) {
        for (int m = 0; m <= a.fraction_; ++m) {
            if (a.limb_[m] != b.limb_[m]) return a.limb_[m] < b.limb_[m];
        }
        return false;
    }

    // The sum must stay below 2^32.
    friend constexpr WideFixed operator+(const WideFixed& a, const WideFixed& b) {
        WideFixed result(a.fraction_);
        std::uint64_t carry = 0;
        for (int m = a.fraction_; m >= 0; --m) {
            const std::uint64_t sum = std::uint64_t{a.limb_[m]} + b.limb_[m] + carry;
            result.limb_[m] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        BURGERS_ASSERT(carry == 0);
        return result;
    }

    // For a >= b.
    friend constexpr WideFixed operator-(const WideFixed& a, const WideFixed& b) {
        BURGERS_ASSERT(!(a < b));
        WideFixed result(a.fraction_);
        std::uint64_t borrow = 0;
        for (int m = a.fraction_; m >= 0; --m) {
            const std::uint64_t taken = std::uint64_t{b.limb_[m]} + borrow;
            borrow = a.limb_[m] < taken ? 1 : 0;
            result.limb_[m] = static_cast<std::uint32_t>((borrow << 32) + a.limb_[m] - taken);
        }
        return result;
    }

    // Truncated to the fraction limbs of a, which b must share; the product
    // must stay below 2^32. Column by column from the lowest, so every partial
    // sum fits in 64 bits.
    friend constexpr WideFixed operator*(const WideFixed& a, const WideFixed& b) {
        BURGERS_ASSERT(a.fraction_ == b.fraction_);
        const int f = a.fraction_;
        std::array<std::uint32_t, 2 * kMaxFraction + 1> columns{};  // weight 2^(-32p) at p
        for (int i = f; i >= 0; --i) {
            std::uint64_t carry = 0;
            for (int j = f; j >= 0; --j) {
                const std::uint64_t t =
                    std::uint64_t{a.limb_[i]} * b.limb_[j] + columns[i + j] + carry;
                columns[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            if (i > 0) columns[i - 1] = static_cast<std::uint32_t>(carry);
            BURGERS_ASSERT(i > 0 || carry == 0);
        }
        WideFixed result(f);
        for (int m = 0; m <= f; ++m) result.limb_[m] = columns[m];
        return result;
    }

    // Exact; the product must stay below 2^32.
    constexpr WideFixed times(std::uint32_t factor) const {
        WideFixed result(fraction_);
        std::uint64_t carry = 0;
        for (int m = fraction_; m >= 0; --m) {
            const std::uint64_t t = std::uint64_t{limb_[m]} * factor + carry;
            result.limb_[m] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        BURGERS_ASSERT(carry == 0);
        return result;
    }

    constexpr WideFixed divided_by(std::uint32_t divisor) const {
        BURGERS_ASSERT(divisor != 0);
        WideFixed result(fraction_);
        std::uint64_t remainder = 0;
        for (int m = 0; m <= fraction_; ++m) {
            const std::uint64_t current = (remainder << 32) | limb_[m];
            result.limb_[m] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return result;
    }

    constexpr WideFixed shifted_right(int bits) const {
        BURGERS_ASSERT(bits >= 0);
        const int words = bits / 32;
        const int rest = bits % 32;
        WideFixed result(fraction_);
        for (int m = fraction_; m >= words; --m) {
            std::uint64_t part = limb_[m - words] >> rest;
            if (rest != 0 && m - words > 0) part |= std::uint64_t{limb_[m - words - 1]} << (32 - rest);
            result.limb_[m] = static_cast<std::uint32_t>(part);
        }
        return result;
    }

private:
    int fraction_;
    std::array<std::uint32_t, kMaxFraction + 1> limb_{};
};
