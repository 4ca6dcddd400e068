// Conversion of a free-format value text to the nearest 64-bit real.
#pragma once
#include <cstddef>

#include "decimal/text_outcome.h"

// The longest text converted; the big-integer bounds are sized for it.
inline constexpr std::size_t kMaxRealTextLength = 259;

// Converts the `length` characters of `text`: an optional sign, digits with an
// optional decimal point (or a point and at least one digit), an optional
// exponent (E, e, D or d with an optional sign, or a sign alone, then digits).
// The result is correctly rounded, ties to even, whatever the number of
// digits; below the normal range it is subnormal or zero. Stores the value and
// returns Converted, or returns OutOfRange (beyond the largest finite real) or
// InvalidCharacter (not a number as a whole, or longer than
// kMaxRealTextLength) and leaves `value` unchanged. Integer arithmetic only:
// no host floating point, no locale.
TextOutcome real_from_text(const char* text, std::size_t length, double& value);
