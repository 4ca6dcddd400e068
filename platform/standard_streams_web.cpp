#include <emscripten/emscripten.h>

#include "platform/standard_streams.h"

// The bytes go to the page as they are, CR LF and all: Emscripten's console
// streams would split them into lines and decode them as UTF-8.
EM_JS(void, hand_standard_error_to_page, (const char* bytes, std::size_t count), {
    Module["burgersHost"].standardError(HEAPU8.slice(bytes, bytes + count));
});

void write_standard_error(const char* bytes, std::size_t count) {
    hand_standard_error_to_page(bytes, count);
}
