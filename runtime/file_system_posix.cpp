/*
 * Implements the platform file calls on POSIX descriptors, mapping each errno to the statement's
 * failure. open_shared probes with stat and creates a missing file exclusively. Otherwise it tries
 * read-write, read-only and write-only in turn, moving on only while the error is a refusal. Reads
 * and opens are repeated after EINTR, writes loop until every byte is taken, and a failed cut is
 * ignored on anything but a regular file.
 */
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_system.h"

namespace {

Failure open_failure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return Failure::OpenNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return Failure::OpenAccessDenied;
        case EEXIST: return Failure::OpenFileExists;
        case EMFILE:
        case ENFILE: return Failure::OpenTooManyFiles;
        case EINVAL:
        case ENAMETOOLONG: return Failure::OpenInvalid;
        default: return Failure::OpenOther;
    }
}

// EBADF and EINVAL count as refusals, so writing through a descriptor opened read-only gives WRITE
// 6421.
Failure write_failure(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EBADF:
        case EINVAL: return Failure::WriteRefused;
        case ENOSPC:
        case EDQUOT: return Failure::WriteDiskFull;
        default: return Failure::WriteOther;
    }
}

// A refusal is any errno that open_failure maps to access denied, so EISDIR from refuse_directory
// also lets open_shared try the next access mode.
bool refused(int error) { return open_failure(error) == Failure::OpenAccessDenied; }

// O_CLOEXEC and O_NOCTTY are added to every open, and an open interrupted by a signal is simply
// repeated.
int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A directory is no text file: it is refused like a file one may not open.
int refuse_directory(int fd) {
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        // EISDIR maps to OpenAccessDenied, so after all three modes a directory is reported as
        // access denied.
        errno = EISDIR;
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<Failure> open_shared(const char* name, OpenedFile& opened) {
    struct stat status;
    // Only ENOENT leads to creation. Any other stat error falls through to the open attempts,
    // whose own errno then names the failure.
    if (::stat(name, &status) != 0 && errno == ENOENT) {
        // With O_EXCL, a file that appears between the stat and this open makes it fail with
        // EEXIST, reported as OpenFileExists.
        const int fd = open_retrying(name, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0) return open_failure(errno);
        opened = {fd, true};
        return std::nullopt;
    }
    for (int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        int fd = open_retrying(name, access);
        if (fd >= 0) fd = refuse_directory(fd);
        if (fd >= 0) {
            opened = {fd, false};
            return std::nullopt;
        }
        // errno still holds the open's error here, because refused only reads it.
        if (!refused(errno)) break;
    }
    return open_failure(errno);
}

std::optional<Failure> read_bytes(FileHandle handle, char* buffer, std::size_t capacity, std::size_t& got) {
    ssize_t count;
    do {
        count = ::read(static_cast<int>(handle), buffer, capacity);
    } while (count < 0 && errno == EINTR);
    if (count < 0) return Failure::ReadFailed;
    got = static_cast<std::size_t>(count);
    return std::nullopt;
}

std::optional<Failure> write_bytes(FileHandle handle, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(static_cast<int>(handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return write_failure(errno);
        }
        if (written == 0) return Failure::WriteOther;  // no progress: never retried forever
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::optional<Failure> cut_at(FileHandle handle, std::uint64_t position) {
    const int fd = static_cast<int>(handle);
    const off_t offset = static_cast<off_t>(position);
    if (::ftruncate(fd, offset) != 0) {
        // A regular file refuses the cut only when it cannot be written at all
        // (a read-only connection), so that is the WRITE failure even when
        // there is nothing beyond the position; devices have no length to cut.
        const int error = errno;
        struct stat status;
        const bool device = ::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode);
        if (!device) return write_failure(error);
    }
    ::lseek(fd, offset, SEEK_SET);  // devices and pipes have no position to set
    return std::nullopt;
}

std::optional<Failure> close_file(FileHandle handle) {
    // A close interrupted by a signal counts as done and is not retried.
    if (::close(static_cast<int>(handle)) != 0 && errno != EINTR) {
        return errno == ENOSPC || errno == EDQUOT ? Failure::CloseDiskFull : Failure::CloseOther;
    }
    return std::nullopt;
}
