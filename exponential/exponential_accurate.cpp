#include "exponential/exponential_accurate.h"

#include <cstdint>

#include "exponential/wide_exponential.h"
#include "exponential/wide_fixed.h"
#include "platform/bit_cast.h"

namespace {

// r = x - k ln 2 in [0, ln 2), to `fraction` limbs, within two units of the
// last limb: |x| is exact or truncated below one unit of the extra guard limb,
// k ln 2 is off by |k| (at most 1077) units of it, and the final cut drops
// less than one unit.
WideFixed reduce(double x, int fraction, int& k) {
    const int guard = fraction + 1;
    const std::uint64_t bits = bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    const WideFixed magnitude =
        biased == 0 ? WideFixed::from_bits(mantissa, -1074, guard)
                    : WideFixed::from_bits(mantissa | std::uint64_t{1} << 52, biased - 1075, guard);
    const WideFixed ln2 = kWideLn2.truncated(guard);

    // A guess within one of floor(x / ln 2), put right below.
    const double quotient = x * 0x1.71547652b82fep+0;
    k = static_cast<int>(quotient);
    if (quotient < k) --k;
    const bool negative = x < 0.0;
    WideFixed multiple = ln2.times(static_cast<std::uint32_t>(negative ? -k : k));
    WideFixed r(guard);
    if (!negative) {
        // x - k ln 2, one ln 2 less when k was one too large.
        if (magnitude < multiple) {
            --k;
            multiple = multiple - ln2;
        }
        r = magnitude - multiple;
    } else {
        // |k| ln 2 - |x|, one ln 2 more when |k| was one too small.
        if (multiple < magnitude) {
            --k;
            multiple = multiple + ln2;
        }
        r = multiple - magnitude;
    }
    if (!(r < ln2)) {
        ++k;
        r = r - ln2;
    }
    return r.truncated(fraction);
}

struct Precision {
    int fraction;
    int halvings;
};

// Each step decides all but a fraction of about 2^(53 + halvings + 5 - 32 *
// fraction) of the arguments left by the one before.
constexpr Precision kPrecisions[] = {{3, 8}, {6, 12}, {12, 16}, {24, 24}};

}  // namespace

std::optional<double> exponential_at_precision(double x, int fraction) {
    int halvings = kPrecisions[0].halvings;
    for (const Precision& p : kPrecisions) {
        if (p.fraction <= fraction) halvings = p.halvings;
    }
    int k = 0;
    const WideFixed r = reduce(x, fraction, k);
    const WideFixed e = wide_exponential(r, halvings);
    // e^x lies within 2^k [e - error, e + error]; rounding is monotonic, so
    // when both ends round to the same double, so does e^x.
    const WideFixed error = WideFixed::from_bits(std::uint64_t{1} << (halvings + 4), -32 * fraction, fraction);
    const std::uint64_t low = (e - error).nearest_double_bits(k);
    const std::uint64_t high = (e + error).nearest_double_bits(k);
    if (low != high) return std::nullopt;
    return bit_cast<double>(low);
}

double exponential_accurate(double x) {
    for (const Precision& p : kPrecisions) {
        if (const std::optional<double> result = exponential_at_precision(x, p.fraction)) return *result;
    }
    // Not reached: it takes exp(x) within about 2^-740 (relative) of a
    // midpoint between doubles, where a count of the doubles leads one to
    // expect the closest near 2^-115. The nearest at the finest precision.
    int k = 0;
    const int fraction = kPrecisions[3].fraction;
    const WideFixed e = wide_exponential(reduce(x, fraction, k), kPrecisions[3].halvings);
    return bit_cast<double>(e.nearest_double_bits(k));
}
