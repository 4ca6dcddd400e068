// The platform's file calls as the units need them. Every call returns what
// became of it, in the system's terms; the units decide which failure of
// which statement that is.
#pragma once
#include <cstddef>
#include <cstdint>

using FileHandle = std::intptr_t;

enum class FileOutcome : std::uint8_t {
    Done,
    InvalidName,
    Refused,  // access denied, a sharing or lock conflict, a read-only connection
    Exists,
    NotFound,
    TooManyFiles,
    NoSpace,
    Other,
};

struct OpenedFile {
    FileHandle handle = -1;
    bool created = false;  // the file did not exist and was created empty
};

// Tests whether the file exists, creates a missing one exclusively, and opens
// it shared for reading and writing, else reading only, else writing only.
FileOutcome open_shared(const char* name, OpenedFile& opened);

// Reads up to `capacity` bytes; `got` is 0 at the end of the file.
FileOutcome read_bytes(FileHandle handle, char* buffer, std::size_t capacity, std::size_t& got);

// Writes all `count` bytes.
FileOutcome write_bytes(FileHandle handle, const char* bytes, std::size_t count);

// Removes everything from `position` to the end of the file and moves there.
// A device such as /dev/null has no length to cut and is left as it is.
FileOutcome cut_at(FileHandle handle, std::uint64_t position);

// Closes the file.
FileOutcome close_file(FileHandle handle);
