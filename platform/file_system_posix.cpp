/*
 * Maps the POSIX file calls onto FileOutcome. Each call retries when interrupted, and errno values
 * are sorted by one table for opening and one for writing. open_shared creates only a name that
 * stat reports missing. Otherwise it tries read-write, read-only, then write-only, going on only
 * while each failure counts as a refusal. A directory that opens is closed and turned into a
 * refusal.
 */
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace {

FileOutcome open_outcome(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileOutcome::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return FileOutcome::Refused;
        case EEXIST: return FileOutcome::Exists;
        case EMFILE:
        case ENFILE: return FileOutcome::TooManyFiles;
        case EINVAL:
        case ENAMETOOLONG: return FileOutcome::InvalidName;
        default: return FileOutcome::Other;
    }
}

FileOutcome write_outcome(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EBADF:
        case EINVAL: return FileOutcome::Refused;
        case ENOSPC:
        case EDQUOT: return FileOutcome::NoSpace;
        default: return FileOutcome::Other;
    }
}

// True for access, permission, read-only file system, directory and busy-executable errors; only
// these let open_shared try a narrower access.
bool refused(int error) { return open_outcome(error) == FileOutcome::Refused; }

int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of the spawned interpreter; O_NOCTTY keeps a terminal
        // from becoming the controlling one.
        fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A directory is no text file: it is refused like a file one may not open.
int refuse_directory(int fd) {
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

}  // namespace

FileOutcome open_shared(const char* name, OpenedFile& opened) {
    struct stat status;
    // Any other stat failure goes on to the open loop, which reports its own errno.
    if (::stat(name, &status) != 0 && errno == ENOENT) {
        // If another process created the name since the stat, O_EXCL makes this fail with EEXIST,
        // reported as Exists, rather than opening that file.
        const int fd = open_retrying(name, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0) return open_outcome(errno);
        opened = {fd, true};
        return FileOutcome::Done;
    }
    // Example: a file with mode 0444 fails O_RDWR with EACCES, a refusal, and opens on O_RDONLY;
    // ENOENT would end the loop at once.
    for (int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        int fd = open_retrying(name, access);
        // refuse_directory sets errno to EISDIR, itself a refusal, so a directory goes through all
        // three accesses and ends as Refused.
        if (fd >= 0) fd = refuse_directory(fd);
        if (fd >= 0) {
            opened = {fd, false};
            return FileOutcome::Done;
        }
        if (!refused(errno)) break;
    }
    // errno is the last open's failure here: the first non-refusal after a break, or the
    // write-only attempt's after three refusals.
    return open_outcome(errno);
}

FileOutcome read_bytes(FileHandle handle, char* buffer, std::size_t capacity, std::size_t& got) {
    ssize_t count;
    do {
        count = ::read(static_cast<int>(handle), buffer, capacity);
    } while (count < 0 && errno == EINTR);
    // Every read error but an interruption is Other, and got is then left as it was.
    if (count < 0) return FileOutcome::Other;
    got = static_cast<std::size_t>(count);
    return FileOutcome::Done;
}

FileOutcome write_bytes(FileHandle handle, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(static_cast<int>(handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return write_outcome(errno);
        }
        if (written == 0) return FileOutcome::Other;  // no progress: never retried forever
        bytes += written;
        // A short write moves on by what was written: 4096 of 10000 bytes leaves 5904 for the next
        // call.
        count -= static_cast<std::size_t>(written);
    }
    return FileOutcome::Done;
}

FileOutcome cut_at(FileHandle handle, std::uint64_t position) {
    const int fd = static_cast<int>(handle);
    const off_t offset = static_cast<off_t>(position);
    if (::ftruncate(fd, offset) != 0) {
        // A regular file refuses the cut only when it cannot be written at all
        // (a read-only connection), so that is the WRITE failure even when
        // there is nothing beyond the position; devices have no length to cut.
        const int error = errno;
        struct stat status;
        const bool device = ::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode);
        // A failed fstat also counts as a regular file, so the truncate's own error is returned.
        if (!device) return write_outcome(error);
    }
    ::lseek(fd, offset, SEEK_SET);  // devices and pipes have no position to set
    return FileOutcome::Done;
}

FileOutcome close_file(FileHandle handle) {
    // An interrupted close counts as done, and the descriptor is not closed a second time.
    if (::close(static_cast<int>(handle)) != 0 && errno != EINTR) {
        return errno == ENOSPC || errno == EDQUOT ? FileOutcome::NoSpace : FileOutcome::Other;
    }
    return FileOutcome::Done;
}
