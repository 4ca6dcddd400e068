#include <emscripten/emscripten.h>

#include "platform/command_interpreter.h"

// The command text reaches the page, one byte a character.
EM_JS(void, hand_command_to_page, (const char* text, std::size_t length), {
    Module["burgersHost"].command(String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
});

// A browser has no command interpreter, and the page itself is the editor
// and the plotter: the command goes to the page, and the call reports what
// a command that ran and ended well reports, status 0.
std::int32_t run_through_interpreter(const char* text, std::size_t length) {
    hand_command_to_page(text, length);
    return 0;
}
