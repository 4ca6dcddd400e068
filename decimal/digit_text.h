// Decimal digits as text by whole words: pairs from a table, eight at a time
// by lane arithmetic, stored with one fixed-size move.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// "00" to "99".
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Eight bytes in text order, the first in the lowest byte of `word`.
inline void store8(char* out, std::uint64_t word) {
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

inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

// The eight digits of x < 10^8 as text, leading zeros included.
constexpr std::uint64_t eight_digits(std::uint32_t x) { return eight_digit_values(x) | kAsciiZeros; }

static_assert(eight_digits(12345678) == 0x3837363534333231ULL);
static_assert(eight_digits(99999999) == 0x3939393939393939ULL);
static_assert(eight_digits(0) == kAsciiZeros);
