// Differential: the E-field text of any finite 64-bit pattern, in the three
// widths the reports use and in one more chosen by a ninth byte, must equal
// the slow exact reference's; the fast leading digits, when they decide, must
// equal the exact ones.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "decimal/e_field.h"
#include "decimal/e_field_digits.h"
#include "tests/support/double_bits.h"
#include "tests/support/e_field_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::uint64_t)) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, data, sizeof bits);
    if (!std::isfinite(std::bit_cast<double>(bits))) return 0;
    const int other = size > sizeof bits ? data[sizeof bits] % 32 : 15;
    for (int d : {15, 9, 10, other}) {
        std::string fast(e_field_text_capacity(d), '?');
        fast.resize(e_field_text(std::bit_cast<double>(bits), d, fast.data()));
        if (fast != reference_e_text(bits, d)) std::abort();
    }

    const auto [m, e] = binary_of(bits);
    if (m == 0) return 0;
    e_field_digits::Leading18 fast{0, 0};
    if (e_field_digits::fast_leading18(m, e, fast)) {
        const e_field_digits::Leading18 exact = e_field_digits::exact_leading18(m, e);
        if (fast.digits != exact.digits || fast.q != exact.q) std::abort();
    }
    return 0;
}
