// Conversion of a free-format value text to a 32-bit signed integer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "decimal/text_outcome.h"

// Converts the `length` characters of `text`: an optional sign and decimal
// digits, or a based integer (base#digits, #digits for base 16). Stores the
// value and returns Converted, or returns why the text was refused and leaves
// `value` unchanged. The first syntax fault met from the left wins over a
// value out of range.
TextOutcome integer_from_text(const char* text, std::size_t length, std::int32_t& value);
