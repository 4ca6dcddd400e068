// The start-up of the standard streams inside one Windows process, run under
// wine by the whole-run tests (there is no GoogleTest for Windows here).
//
// standard_streams_check MASK: closes the standard handles named by MASK (1
// input, 2 output, 4 error), which leaves their values in the process
// parameters naming nothing, as a parent that passed handles it did not let
// the program inherit does. Then the start-up, a report of the three handles
// in report.txt, one record written on a unit connected to check.txt, and a
// failure stop: its frame must not reach check.txt.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/standard_streams.h"
#include "runtime/failure_stop.h"
#include "runtime/units.h"

namespace {

const DWORD kStreams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
const char* const kNames[] = {"input", "output", "error"};

std::string describe(HANDLE now, HANDLE before, bool closed) {
    if (!closed) return now == before ? "kept" : "changed";
    DWORD flags = 0;
    if (now == nullptr || now == INVALID_HANDLE_VALUE || !GetHandleInformation(now, &flags)) {
        return "names nothing";
    }
    std::string text = GetFileType(now) == FILE_TYPE_CHAR ? "a device" : "not a device";
    return text + ((flags & HANDLE_FLAG_INHERIT) != 0 ? ", inherited" : ", not inherited");
}

}  // namespace

int main(int argc, char** argv) {
    const int mask = argc > 1 ? std::atoi(argv[1]) : 0;
    HANDLE before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = GetStdHandle(kStreams[i]);
        if ((mask & (1 << i)) != 0) CloseHandle(before[i]);
    }

    start_up_standard_streams();

    std::string report;
    for (int i = 0; i < 3; ++i) {
        report += std::string(kNames[i]) + ": " +
                  describe(GetStdHandle(kStreams[i]), before[i], (mask & (1 << i)) != 0) + "\n";
    }
    const HANDLE file = CreateFileA("report.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);

    open_unit(8, "check.txt", 9);
    unit_begin_write(8);
    unit_write(8, "record", 6);
    unit_end_record(8);
    failure_stop(Failure::MathOverflow);
}
