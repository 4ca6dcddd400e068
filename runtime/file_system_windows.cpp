/*
 * Implements the platform file calls with Win32 handles stored in the FileHandle integer, mapping
 * GetLastError codes to the statement's failures. open_shared creates a missing file with
 * CREATE_NEW, or opens an existing one read-write, read-only, then write-only. It stops at the
 * first error that is not a refusal. cut_at leaves non-disk handles alone, and a broken pipe on
 * read is taken as the end of the file.
 */
#include <windows.h>

#include <initializer_list>

#include "runtime/file_system.h"

namespace {

Failure open_failure(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return Failure::OpenNotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return Failure::OpenAccessDenied;
        case ERROR_FILE_EXISTS: return Failure::OpenFileExists;
        case ERROR_TOO_MANY_OPEN_FILES: return Failure::OpenTooManyFiles;
        case ERROR_INVALID_NAME: return Failure::OpenInvalid;
        default: return Failure::OpenOther;
    }
}

Failure write_failure(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_LOCK_VIOLATION:
        case ERROR_INVALID_HANDLE: return Failure::WriteRefused;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return Failure::WriteDiskFull;
        default: return Failure::WriteOther;
    }
}

// A sharing or lock violation counts as a refusal too. A file that another handle holds without
// sharing write access is therefore tried read-only next.
bool refused(DWORD error) { return open_failure(error) == Failure::OpenAccessDenied; }

// Other handles may read and write the same file while this one is open, but not delete it.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE handle_of(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::optional<Failure> open_shared(const char* name, OpenedFile& opened) {
    // Only ERROR_FILE_NOT_FOUND leads to creation. A missing directory gives ERROR_PATH_NOT_FOUND,
    // which the open attempts below report as OpenNotFound.
    if (GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES &&
        GetLastError() == ERROR_FILE_NOT_FOUND) {
        // CREATE_NEW fails with ERROR_FILE_EXISTS if the file appears after the attribute probe,
        // which gives OpenFileExists.
        const HANDLE created = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, kShared, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) return open_failure(GetLastError());
        opened = {reinterpret_cast<FileHandle>(created), true};
        return std::nullopt;
    }
    DWORD error = ERROR_ACCESS_DENIED;
    for (DWORD access : {GENERIC_READ | GENERIC_WRITE, DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
        const HANDLE file = CreateFileA(name, access, kShared, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            opened = {reinterpret_cast<FileHandle>(file), false};
            return std::nullopt;
        }
        error = GetLastError();
        if (!refused(error)) break;
    }
    return open_failure(error);
}

std::optional<Failure> read_bytes(FileHandle handle, char* buffer, std::size_t capacity, std::size_t& got) {
    DWORD count = 0;
    if (!ReadFile(handle_of(handle), buffer, static_cast<DWORD>(capacity), &count, nullptr)) {
        if (GetLastError() != ERROR_BROKEN_PIPE) return Failure::ReadFailed;
        count = 0;  // the writing end of a pipe was closed: the end of the file
    }
    got = count;
    return std::nullopt;
}

std::optional<Failure> write_bytes(FileHandle handle, const char* bytes, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        // Each call passes the remaining count, so a partial write is continued from the next
        // byte.
        if (!WriteFile(handle_of(handle), bytes, static_cast<DWORD>(count), &written, nullptr)) {
            return write_failure(GetLastError());
        }
        if (written == 0) return Failure::WriteOther;  // no progress: never retried forever
        bytes += written;
        count -= written;
    }
    return std::nullopt;
}

std::optional<Failure> cut_at(FileHandle handle, std::uint64_t position) {
    const HANDLE file = handle_of(handle);
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(position);
    if (GetFileType(file) != FILE_TYPE_DISK) return std::nullopt;  // a device has no length to cut
    // A read-only connection refuses the cut: the WRITE failure, even when
    // nothing lies beyond the position.
    if (!SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        return write_failure(GetLastError());
    }
    return std::nullopt;
}

std::optional<Failure> close_file(FileHandle handle) {
    // Every CloseHandle failure is CLOSE 6423; there is no disk-full case here.
    if (!CloseHandle(handle_of(handle))) return Failure::CloseOther;
    return std::nullopt;
}
