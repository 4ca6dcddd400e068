// Text of the real field Ew.d under the scale factor 1: sign, digit, point,
// d digits, exponent part. Right-justifying it is the record writer's part.
// Integer arithmetic only: the same bytes for every double whatever the
// locale or the rounding mode, and no floating-point trap can fire.
#pragma once
#include <cstddef>

// Writes the text of `value` with `d` digits after the point to `out` and
// returns its length, at most e_field_text_capacity(d); `out` must hold that
// many bytes.
std::size_t e_field_text(double value, int d, char* out);
constexpr std::size_t e_field_text_capacity(int d) { return static_cast<std::size_t>(d) + 7; }

// The length of the text, known before any digit is made: sign (for a
// negative value other than zero), digit, point, d digits, four exponent characters.
std::size_t e_field_text_length(double value, int d);
