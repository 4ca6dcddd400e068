// Starts a program as a careless parent may: with some of its standard handles
// naming nothing in it. std_handles_launcher MASK PROGRAM passes the
// launcher's own standard handles, starts PROGRAM suspended, closes in it the
// handles named by MASK (1 input, 2 output, 4 error) and lets it run; the
// launcher ends with the program's exit status. Windows leaves the closed
// values in the program's start-up parameters, where the next handle the
// program opens may take them; wine gives it null handles instead.
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 120;
    const int mask = std::atoi(argv[1]);
    const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE inherited[3];
    const HANDLE self = GetCurrentProcess();
    for (int i = 0; i < 3; ++i) {
        if (!DuplicateHandle(self, GetStdHandle(streams[i]), self, &inherited[i], 0, TRUE,
                             DUPLICATE_SAME_ACCESS)) {
            return 121;
        }
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inherited[0];
    startup.hStdOutput = inherited[1];
    startup.hStdError = inherited[2];
    std::string command_line = std::string("\"") + argv[2] + "\"";
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &process)) {
        return 122;
    }
    for (int i = 0; i < 3; ++i) {
        if ((mask & (1 << i)) == 0) continue;
        HANDLE closed = nullptr;
        if (!DuplicateHandle(process.hProcess, inherited[i], self, &closed, 0, FALSE,
                             DUPLICATE_CLOSE_SOURCE | DUPLICATE_SAME_ACCESS)) {
            TerminateProcess(process.hProcess, 123);
        }
        CloseHandle(closed);
    }
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
