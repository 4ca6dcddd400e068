/*
 * Gives the same FileOutcome interface over Win32 handles, with the FileHandle integer carrying
 * the HANDLE value itself. Win32 error codes are sorted by an open table and a write table. Every
 * handle shares reading and writing with other handles, so the file may be held elsewhere at the
 * same time. open_shared creates only a name the attribute query reports as not found. Otherwise
 * it tries read-write, read-only and write-only in turn while the error is a refusal.
 */
#include <windows.h>

#include <initializer_list>

#include "platform/file_system.h"

namespace {

FileOutcome open_outcome(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return FileOutcome::NotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return FileOutcome::Refused;
        case ERROR_FILE_EXISTS: return FileOutcome::Exists;
        case ERROR_TOO_MANY_OPEN_FILES: return FileOutcome::TooManyFiles;
        case ERROR_INVALID_NAME: return FileOutcome::InvalidName;
        default: return FileOutcome::Other;
    }
}

FileOutcome write_outcome(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_LOCK_VIOLATION:
        case ERROR_INVALID_HANDLE: return FileOutcome::Refused;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return FileOutcome::NoSpace;
        default: return FileOutcome::Other;
    }
}

// True for access denied and sharing or lock conflicts; only these let open_shared try a narrower
// access.
bool refused(DWORD error) { return open_outcome(error) == FileOutcome::Refused; }

constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE handle_of(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

FileOutcome open_shared(const char* name, OpenedFile& opened) {
    // Only ERROR_FILE_NOT_FOUND leads to creation. A missing folder (ERROR_PATH_NOT_FOUND) goes on
    // to the open loop, which fails the same way and reports NotFound.
    if (GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES &&
        GetLastError() == ERROR_FILE_NOT_FOUND) {
        // CREATE_NEW fails with ERROR_FILE_EXISTS if the name appeared since the query, and that
        // is reported as Exists.
        const HANDLE created = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, kShared, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) return open_outcome(GetLastError());
        opened = {reinterpret_cast<FileHandle>(created), true};
        return FileOutcome::Done;
    }
    DWORD error = ERROR_ACCESS_DENIED;
    // The masks are wrapped in DWORD so that the braced list has one element type for the range
    // loop.
    for (DWORD access : {GENERIC_READ | GENERIC_WRITE, DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
        const HANDLE file = CreateFileA(name, access, kShared, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            opened = {reinterpret_cast<FileHandle>(file), false};
            return FileOutcome::Done;
        }
        error = GetLastError();
        // Example: a read-only file refuses read-write with ERROR_ACCESS_DENIED and opens on
        // GENERIC_READ.
        if (!refused(error)) break;
    }
    return open_outcome(error);
}

FileOutcome read_bytes(FileHandle handle, char* buffer, std::size_t capacity, std::size_t& got) {
    DWORD count = 0;
    if (!ReadFile(handle_of(handle), buffer, static_cast<DWORD>(capacity), &count, nullptr)) {
        if (GetLastError() != ERROR_BROKEN_PIPE) return FileOutcome::Other;
        count = 0;  // the writing end of a pipe was closed: the end of the file
    }
    // ReadFile succeeding with a count of 0 marks the end of a disk file, so got is 0 there as the
    // header asks.
    got = count;
    return FileOutcome::Done;
}

FileOutcome write_bytes(FileHandle handle, const char* bytes, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        // WriteFile has no interrupted case to retry; every failure goes through the write table.
        if (!WriteFile(handle_of(handle), bytes, static_cast<DWORD>(count), &written, nullptr)) {
            return write_outcome(GetLastError());
        }
        if (written == 0) return FileOutcome::Other;  // no progress: never retried forever
        bytes += written;
        count -= written;
    }
    return FileOutcome::Done;
}

FileOutcome cut_at(FileHandle handle, std::uint64_t position) {
    const HANDLE file = handle_of(handle);
    LARGE_INTEGER offset;
    // The pointer is set first because SetEndOfFile cuts at the current position, which is also
    // where the file is left afterwards.
    offset.QuadPart = static_cast<LONGLONG>(position);
    if (GetFileType(file) != FILE_TYPE_DISK) return FileOutcome::Done;  // a device has no length to cut
    // A read-only connection refuses the cut: the WRITE failure, even when
    // nothing lies beyond the position.
    if (!SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        return write_outcome(GetLastError());
    }
    return FileOutcome::Done;
}

FileOutcome close_file(FileHandle handle) {
    // A failed close is Other; no write error is told apart here.
    if (!CloseHandle(handle_of(handle))) return FileOutcome::Other;
    return FileOutcome::Done;
}
