#include "decimal/powers_of_ten_128.h"

#include <utility>

#include "decimal/big_integer.h"

namespace {

// A failed check stops the compilation: a throw cannot be evaluated in a
// constant expression.
constexpr void require(bool holds) {
    if (!holds) throw "power-of-ten table check failed";
}

constexpr Power128 make_power(int k) {
    if (k >= 0) {
        BigInteger power(1);
        power.multiply_pow5(k);  // 10^k = 5^k · 2^k
        const int length = power.bit_length();
        require(floor_log2_pow10(k) == k + length - 1);
        if (length < 128) power.shift_left(128 - length);
        const int drop = length > 128 ? length - 128 : 0;
        return {power.bits_from(drop + 64), power.bits_from(drop)};
    }
    // 10^-j = 2^-j / 5^j, and 2^(length + 127) / 5^j lies in (2^127, 2^128)
    // since 5^j lies strictly between 2^(length − 1) and 2^length.
    const int j = -k;
    BigInteger five(1);
    five.multiply_pow5(j);
    const int length = five.bit_length();
    require(floor_log2_pow10(k) == -j - length);
    BigInteger quotient(1);
    quotient.shift_left(length + 127);
    quotient.divide_pow5(j);
    require(quotient.bit_length() == 128);
    return {quotient.bits_from(64), quotient.bits_from(0)};
}

// One entry per constant evaluation keeps each within the compilers' step limits.
template <int K>
constexpr Power128 kEntry = make_power(K);

template <std::size_t... I>
constexpr std::array<Power128, sizeof...(I)> gather(std::index_sequence<I...>) {
    return {{kEntry<kMinPower128 + static_cast<int>(I)>...}};
}

}  // namespace

constexpr std::array<Power128, kMaxPower128 - kMinPower128 + 1> kPowersOfTen128 =
    gather(std::make_index_sequence<kMaxPower128 - kMinPower128 + 1>{});

constexpr const Power128& entry(int k) { return kPowersOfTen128[static_cast<std::size_t>(k - kMinPower128)]; }
static_assert(entry(0).hi == 1ULL << 63 && entry(0).lo == 0);
static_assert(entry(1).hi == 10ULL << 60 && entry(1).lo == 0);
static_assert(entry(-1).hi == 0xCCCCCCCCCCCCCCCCULL && entry(-1).lo == 0xCCCCCCCCCCCCCCCCULL);
