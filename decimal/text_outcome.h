// What became of a value text, in the conversions' own terms: the reader
// decides which failure of its statement a refusal is.
#pragma once
#include <cstdint>

enum class TextOutcome : std::uint8_t {
    Converted,
    InvalidCharacter,
    OutOfRange,
    SecondNumberSign,  // based integers only
    BaseOutOfRange,    // based integers only
};
