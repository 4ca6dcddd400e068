/*
 * Builds one command line from COMSPEC (or cmd.exe when it is unset), " /c " and the text, starts
 * it with CreateProcessA and waits for its exit code.
 */
#include <windows.h>

#include <cstring>

#include "platform/command_interpreter.h"

namespace {

constexpr DWORD kMaxInterpreter = 260;

}  // namespace

std::int32_t run_through_interpreter(const char* text, std::size_t length) {
    char interpreter[kMaxInterpreter + 1];
    // The size given counts the null. A longer value is not copied, and the size returned then
    // counts its null too: a 300-character COMSPEC returns 301, above kMaxInterpreter, and the
    // call gives -1.
    DWORD interpreter_length = GetEnvironmentVariableA("COMSPEC", interpreter, sizeof interpreter);
    if (interpreter_length > kMaxInterpreter) return -1;
    if (interpreter_length == 0) {
        // Seven bytes and no null, since the length is carried alongside.
        std::memcpy(interpreter, "cmd.exe", 7);
        interpreter_length = 7;
    }

    // "interpreter /c text", nothing quoted or escaped.
    char command_line[kMaxInterpreter + 4 + kMaxCommand + 1];
    std::memcpy(command_line, interpreter, interpreter_length);
    std::memcpy(command_line + interpreter_length, " /c ", 4);
    std::memcpy(command_line + interpreter_length + 4, text, length);
    command_line[interpreter_length + 4 + length] = '\0';

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // With TRUE the child inherits the inheritable handles, the standard ones among them.
    if (!CreateProcessA(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);  // not needed either; closing it keeps no handle behind
    return static_cast<std::int32_t>(status);
}
