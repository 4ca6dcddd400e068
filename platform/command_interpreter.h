// The platform's half of run_command: hands one command line, already
// trimmed and checked, to the command interpreter and waits for it.
#pragma once
#include <cstddef>
#include <cstdint>

// The longest command text the interpreter is given.
inline constexpr std::size_t kMaxCommand = 1024;

// `length` is at most kMaxCommand. The result is as run_command's.
std::int32_t run_through_interpreter(const char* text, std::size_t length);
