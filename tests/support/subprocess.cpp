/*
 * Forks children for the tests and returns how they ended, with what they wrote to standard error.
 * The child's standard error goes to a pipe, which the parent drains to end of file before it
 * reaps the child with waitpid; run_program also feeds standard input through a second pipe.
 */
#include "tests/support/subprocess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string read_all(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t count;
    // Reads to end of file and retries reads interrupted by a signal; any other error ends the
    // loop with what was read so far.
    while ((count = read(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

ChildResult wait_for(pid_t child, int error_pipe) {
    ChildResult result;
    // Draining before waiting keeps a child that writes more than the pipe holds from blocking
    // forever.
    result.standard_error = read_all(error_pipe);
    close(error_pipe);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace

void make_pipe(int ends[2]) {
    int made[2];
    if (pipe(made) != 0) throw std::runtime_error("pipe");
    for (int i = 0; i < 2; ++i) {
        // Each end gets the lowest free descriptor of 3 or more.
        ends[i] = fcntl(made[i], F_DUPFD, STDERR_FILENO + 1);
        close(made[i]);
        if (ends[i] < 0) throw std::runtime_error("fcntl");
    }
}

ChildResult run_in_child(const std::function<void()>& body) {
    int pipe_ends[2];
    make_pipe(pipe_ends);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        close(pipe_ends[0]);
        dup2(pipe_ends[1], STDERR_FILENO);
        close(pipe_ends[1]);
        body();
        // _exit skips atexit handlers and does not flush stdio buffers copied from the test
        // process.
        _exit(0);
    }
    // The parent's copy of the write end must close, or the read never sees end of file.
    close(pipe_ends[1]);
    return wait_for(child, pipe_ends[0]);
}

ChildResult run_program(const ProgramRun& run) {
    int error_pipe[2];
    int input_pipe[2];
    make_pipe(error_pipe);
    make_pipe(input_pipe);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        dup2(error_pipe[1], STDERR_FILENO);
        dup2(input_pipe[0], STDIN_FILENO);
        close(error_pipe[0]);
        close(error_pipe[1]);
        close(input_pipe[0]);
        close(input_pipe[1]);
        // 126 and 127, as a shell uses them, mark a failed chdir and a failed execv.
        if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : run.environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::vector<char*> argv;
        for (const std::string& argument : run.argv) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(error_pipe[1]);
    close(input_pipe[0]);
    if (!run.standard_input.empty()) {
        (void)!write(input_pipe[1], run.standard_input.data(), run.standard_input.size());
    }
    close(input_pipe[1]);
    return wait_for(child, error_pipe[0]);
}
