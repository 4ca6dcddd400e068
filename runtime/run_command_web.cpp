#include <emscripten/emscripten.h>

#include "runtime/run_command.h"

namespace {

constexpr std::size_t kMaxCommand = 1024;

}  // namespace

// The command text reaches the page, one byte a character.
EM_JS(void, hand_command_to_page, (const char* text, std::size_t length), {
    Module["burgersHost"].command(String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
});

// A browser has no command interpreter, and the page itself is the editor
// and the plotter: the command goes to the page, and the call reports what
// a command that ran and ended well reports, status 0.
std::int32_t run_command(const char* text, std::size_t length) {
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length > kMaxCommand) return -1;
    hand_command_to_page(text, length);
    return 0;
}
