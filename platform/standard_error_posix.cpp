#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/standard_error.h"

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
