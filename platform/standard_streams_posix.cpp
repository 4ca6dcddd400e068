#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/standard_streams.h"

void start_up_standard_streams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // An open takes the lowest free number, and the lower streams are open
        // by now: this is `stream` itself. Without a null device (a bare
        // chroot) the root folder, opened for reading, holds the number and
        // refuses every write.
        if (::open("/dev/null", O_RDWR | O_NOCTTY) < 0) ::open("/", O_RDONLY | O_DIRECTORY);
    }
}

void write_standard_error(const char* bytes, std::size_t count) {
    // A pipe whose reader has gone would end the process by SIGPIPE before
    // the termination processing closes the units. Ignored only for this
    // write, so that the outside programs still inherit the disposition the
    // program was started with; a SIGPIPE raised meanwhile is discarded (or
    // stays blocked, if the program was started with it blocked), so putting
    // the disposition back cannot end the process.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previous;
    ::sigaction(SIGPIPE, &ignore, &previous);
    while (count > 0) {
        const ssize_t written = ::write(STDERR_FILENO, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
}
