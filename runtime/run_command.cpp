/*
 * Drops trailing blanks, returns -1 for a command over kMaxCommand, otherwise returns the
 * interpreter's status.
 */
#include "runtime/run_command.h"

#include "platform/command_interpreter.h"

std::int32_t run_command(const char* text, std::size_t length) {
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length > kMaxCommand) return -1;
    return run_through_interpreter(text, length);
}
