#include "platform/standard_streams.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/runtime/child_check.h"
#include "tests/support/subprocess.h"

namespace {

// The report of the child goes to a copy of its standard error, which the
// test may close.
constexpr int kReport = 10;

// What a descriptor is after the start-up, in a word or two.
std::string describe(int fd, const struct stat& before, const struct stat& null_device) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return "closed";
    if (now.st_dev == before.st_dev && now.st_ino == before.st_ino) return "kept";
    std::string kind = S_ISCHR(now.st_mode) && now.st_rdev == null_device.st_rdev ? "null"
                       : S_ISDIR(now.st_mode)                                     ? "directory"
                                                                                  : "other";
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    kind += access == O_RDWR ? " rw" : access == O_RDONLY ? " r" : " w";
    if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0) kind += " cloexec";
    return kind;
}

// Starts a child with standard input and output on /dev/zero (a device that
// is not the null device) and standard error on the test's pipe, closes
// `closed`, runs the start-up and reports each stream and whether the next
// file opened gets a number of its own.
ChildResult start_without(const std::vector<int>& closed, void (*before_start_up)() = nullptr) {
    return run_in_child([&] {
        // The test runner may have been started without standard input.
        const int zero = ::open("/dev/zero", O_RDWR);
        CHILD_CHECK(zero >= 0);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) {
            if (zero != stream) CHILD_CHECK(::dup2(zero, stream) == stream);
        }
        if (zero > STDERR_FILENO) ::close(zero);
        CHILD_CHECK(::dup2(STDERR_FILENO, kReport) == kReport);
        struct stat before[3];
        for (int fd = 0; fd < 3; ++fd) CHILD_CHECK(::fstat(fd, &before[fd]) == 0);
        struct stat null_device;
        CHILD_CHECK(::stat("/dev/null", &null_device) == 0);

        if (before_start_up != nullptr) before_start_up();
        for (const int fd : closed) ::close(fd);
        start_up_standard_streams();

        std::string report;
        for (int fd = 0; fd < 3; ++fd) {
            report += std::to_string(fd) + ": " + describe(fd, before[fd], null_device) + "\n";
        }
        // The test runner may hand the child more descriptors than these three.
        const int next = ::open(".", O_RDONLY);
        report += std::string("next file: ") +
                  (next > STDERR_FILENO ? "a new number" : "a standard stream's number") + "\n";
        (void)!::write(kReport, report.data(), report.size());
    });
}

struct ClosedCase {
    std::vector<int> closed;
    const char* report;
};

TEST(StandardStreams, MissingStreamsGetTheNullDeviceAndKeepTheirNumbers) {
    const ClosedCase cases[] = {
        {{}, "0: kept\n1: kept\n2: kept\nnext file: a new number\n"},
        {{0}, "0: null rw\n1: kept\n2: kept\nnext file: a new number\n"},
        {{1}, "0: kept\n1: null rw\n2: kept\nnext file: a new number\n"},
        {{2}, "0: kept\n1: kept\n2: null rw\nnext file: a new number\n"},
        {{0, 1}, "0: null rw\n1: null rw\n2: kept\nnext file: a new number\n"},
        {{0, 2}, "0: null rw\n1: kept\n2: null rw\nnext file: a new number\n"},
        {{1, 2}, "0: kept\n1: null rw\n2: null rw\nnext file: a new number\n"},
        {{0, 1, 2}, "0: null rw\n1: null rw\n2: null rw\nnext file: a new number\n"},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.closed));
        const ChildResult result = start_without(c.closed);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.standard_error, c.report);
    }
}

constexpr char kNoNamespace[] = "no mount namespace: ";

// Hides the null device behind an empty /dev, in a mount namespace of the
// child's own; the report says why when that cannot be done.
void without_null_device() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/dev", "tmpfs", 0, nullptr) != 0) {
        const std::string reason = kNoNamespace + std::string(std::strerror(errno));
        (void)!::write(kReport, reason.data(), reason.size());
        ::_exit(0);
    }
}

// Without a null device (a bare chroot) the number is still taken, by a
// descriptor that refuses every write.
TEST(StandardStreams, WithoutANullDeviceTheNumberIsStillTaken) {
    const ChildResult result = start_without({1, 2}, without_null_device);
    if (result.standard_error.starts_with(kNoNamespace)) {
        GTEST_SKIP() << "hiding /dev/null needs a mount namespace of the test's own, which "
                        "needs root outside a chroot: "
                     << result.standard_error;
    }
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error,
              "0: kept\n1: directory r\n2: directory r\nnext file: a new number\n");
}

}  // namespace
