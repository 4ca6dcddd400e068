#include <windows.h>

#include <initializer_list>

#include "platform/standard_streams.h"

namespace {

// A parent may pass a handle value that is not open here (one it did not let
// the program inherit, or one it had closed): the next file opened could be
// given that very value. GetFileType knows the console handles of older
// systems too, which are no kernel handles, and fails only for a value that
// names nothing.
bool names_an_open_object(HANDLE handle) {
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

}  // namespace

void start_up_standard_streams() {
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        if (names_an_open_object(GetStdHandle(stream))) continue;
        // Inheritable: the outside programs are started with the program's
        // standard handles, and must find them open too.
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        const HANDLE null_device =
            CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (null_device != INVALID_HANDLE_VALUE) SetStdHandle(stream, null_device);
    }
}

void write_standard_error(const char* bytes, std::size_t count) {
    const HANDLE standard_error = GetStdHandle(STD_ERROR_HANDLE);
    while (count > 0) {
        DWORD written = 0;
        if (!WriteFile(standard_error, bytes, static_cast<DWORD>(count), &written, nullptr) ||
            written == 0) {
            return;
        }
        bytes += written;
        count -= written;
    }
}
