// Differential: the exponential of any 64-bit pattern, and of the same bits
// spread over [-746, 710], must equal MPFR's correctly rounded value bit for
// bit (a NaN coming back as it went in); the accurate path alone must agree
// wherever it applies.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "exponential/exponential.h"
#include "exponential/exponential_accurate.h"
#include "tests/support/mpfr_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::uint64_t)) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, data, sizeof bits);
    const double spread = -746.0 + 1456.0 * (static_cast<double>(bits >> 11) * 0x1p-53);
    for (double x : {std::bit_cast<double>(bits), spread}) {
        const std::uint64_t expected = std::bit_cast<std::uint64_t>(std::isnan(x) ? x : mpfr_exponential(x));
        if (std::bit_cast<std::uint64_t>(exponential(x)) != expected) std::abort();
        if (x >= -746.0 && x <= 709.78 && std::bit_cast<std::uint64_t>(exponential_accurate(x)) != expected) {
            std::abort();
        }
    }
    return 0;
}
