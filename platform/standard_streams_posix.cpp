#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
