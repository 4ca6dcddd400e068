/*
 * Builds the reference text of a double in E form with d digits after the point. The exact decimal
 * digits come from exact_expansion. They are rounded half up on the digit string, first to 17
 * significant digits and then to at most 16 shown digits. Zeros pad the result to d + 1 digits,
 * and the exponent follows as E±dd, or as ±ddd when it needs three digits.
 */
#include "tests/support/e_field_reference.h"

#include "tests/support/double_bits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The slow reference: the exact decimal expansion of the double in base 1e9
// limbs (m·2^e, or m·5^-e with the point moved), then both roundings done on
// the digit string as decimal text.
class Decimal {
public:
    // Limbs are stored least significant first, each below 10^9.
    explicit Decimal(std::uint64_t m) {
        while (m != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(m % kBase));
            m /= kBase;
        }
    }
    // Each limb is below 10^9 and the callers' factors are at most 2^29 or 5^13, so limb · factor
    // + carry fits in 64 bits.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::string text() const {
        std::string out = std::to_string(limbs_.back());
        char chunk[16];
        // Every limb below the top one is zero-padded to 9 digits. For example, limbs {5, 12} give
        // "12000000005".
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            std::snprintf(chunk, sizeof chunk, "%09u", limbs_[i]);
            out += chunk;
        }
        return out;
    }

private:
    static constexpr std::uint32_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// Adds one to the decimal digit string; true when it carried out of the first digit.
bool increment(std::string& digits) {
    // "199" becomes "200" and returns false. "999" becomes "000", then gains a leading '1' and
    // loses its last digit, giving "100" at the same length, and returns true so the caller raises
    // the exponent.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

}  // namespace

Expansion exact_expansion(std::uint64_t m, int e) {
    Decimal exact(m);
    // Powers of two and five applied in chunks that keep limb products in 64 bits.
    if (e >= 0) {
        // The chunks are at most 2^29 so that each factor fits in 32 bits. For example, e = 60
        // multiplies by 2^29, 2^29 and 2^2.
        for (int left = e; left > 0; left -= 29) exact.multiply(std::uint32_t{1} << std::min(left, 29));
    } else {
        // m · 2^e with e < 0 equals m · 5^-e / 10^-e, so the code multiplies by 5^-e in chunks of
        // at most 5^13 and moves the decimal point afterwards.
        for (int left = -e; left > 0; left -= 13) {
            std::uint32_t factor = 1;
            for (int i = 0; i < std::min(left, 13); ++i) factor *= 5;
            exact.multiply(factor);
        }
    }
    std::string digits = exact.text();
    // The value is 0.digits × 10^q. For example, m = 1 and e = -1 give digits "5" and q = 1 - 1 =
    // 0, which is 0.5.
    const int q = static_cast<int>(digits.size()) + (e < 0 ? e : 0);
    return {digits, q};
}

std::string reference_e_text(std::uint64_t bits, int d, const Expansion* known) {
    const bool negative = (bits >> 63) != 0;
    const auto [m, e] = binary_of(bits);
    const int n = d + 1;

    std::string digits = "0";
    int exponent = 0;
    if (m != 0) {
        Expansion expansion = known != nullptr ? *known : exact_expansion(m, e);
        int q = expansion.q;
        // Padding to 18 digits makes digits[17] a valid rounding digit even for short expansions.
        expansion.digits.resize(std::max<std::size_t>(expansion.digits.size(), 18), '0');

        std::string d17 = expansion.digits.substr(0, 17);
        // Rounds half up to 17 digits. A carry out of the first digit gives "1000…" with one more
        // power of ten.
        if (expansion.digits[17] >= '5' && increment(d17)) ++q;
        while (d17.size() > 1 && d17.back() == '0') d17.pop_back();

        const std::size_t shown = static_cast<std::size_t>(std::min(n, 16));
        digits = d17.substr(0, shown);
        // The second rounding works on the 17-digit result, not on the exact digits, and keeps at
        // most 16 digits.
        if (d17.size() > shown && d17[shown] >= '5' && increment(digits)) ++q;
        // One digit stands before the point, so the printed exponent is one less than q.
        exponent = q - 1;
    }
    // Pads with zeros to d + 1 digits. A zero value becomes "0" followed by zeros, with exponent
    // 0.
    digits.resize(static_cast<std::size_t>(n), '0');

    // The sign is shown only for a nonzero magnitude, so a negative zero prints without a minus
    // sign.
    std::string text = negative && m != 0 ? "-" : "";
    text += digits[0];
    text += '.';
    text += digits.substr(1);
    char part[16];
    if (exponent >= -99 && exponent <= 99) {
        std::snprintf(part, sizeof part, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else {
        // Exponents outside -99 to 99 drop the E and use three digits: -100 gives "-100".
        std::snprintf(part, sizeof part, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    return text + part;
}

