// Copying a short text, such as a number field's, without a call to a
// variable-length memcpy.
#pragma once
#include <cstddef>
#include <cstring>

// Copies `count` bytes, at most 16, by two overlapping fixed-size moves.
inline void copy_short(char* out, const char* text, std::size_t count) {
    if (count >= 8) {
        std::memcpy(out, text, 8);
        std::memcpy(out + count - 8, text + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(out, text, 4);
        std::memcpy(out + count - 4, text + count - 4, 4);
    } else {
        for (std::size_t i = 0; i < count; ++i) out[i] = text[i];
    }
}
