// Text of the integer field Iw: "-" for a negative value and the decimal
// digits, no plus sign. Right-justifying it is the record writer's part.
#pragma once
#include <cstddef>
#include <cstdint>

// Longest I text: "-2147483648".
inline constexpr std::size_t kMaxIntegerText = 11;

// Writes the text of `value` to `out` and returns its length; `out` holds at
// least kMaxIntegerText bytes, and the bytes after the text may be overwritten.
std::size_t i_field_text(std::int32_t value, char* out);
