/*
 * Implements BurgersRun, which owns a working directory and a tools directory holding a stub
 * interpreter whose log commands() reads back. When BURGERS_WINDOWS_EXE is set and non-empty, run
 * and run_without_comspec go through run_both. run_both first runs the Linux build on a copy of
 * the working files in a second pair of directories, then the Windows build on the originals, and
 * compares the two outcomes. run_with is a separate Linux-only fork and exec that sets up streams,
 * environment, user and signals, collects standard error, and measures peak memory. The free
 * helpers split CR LF records and build the expected standard error frames of failure stops.
 */
#include "tests/e2e/burgers_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "tests/e2e/platform_run.h"
#include "tests/support/files.h"
#include "tests/support/program_under_test.h"

namespace {

namespace fs = std::filesystem;

std::string windows_executable() {
    const char* exe = std::getenv("BURGERS_WINDOWS_EXE");
    // An unset or empty variable gives an empty string, which is what turns Windows mode off. A
    // relative path is made absolute against the current directory now, since runs start in other
    // directories.
    return exe != nullptr && *exe != '\0' ? fs::absolute(exe).string() : "";
}

Platform windows_platform() { return windows_build("Windows", windows_executable()); }

}  // namespace

// The environment is read again on every call, so Windows mode follows BURGERS_WINDOWS_EXE as it
// stands at that moment.
bool BurgersRun::windows() { return !windows_executable().empty(); }

BurgersRun::BurgersRun() {
    // The stub is always written. The Linux copy directories exist only in Windows mode, and
    // run_both is the only code that dereferences them.
    write_linux_stub(side_.tools.path());
    if (windows()) {
        linux_work_.emplace();
        linux_side_.emplace();
    }
}

void BurgersRun::write(const std::string& name, const std::string& bytes) const {
    write_file(path(name), bytes);
}

std::optional<std::string> BurgersRun::read(const std::string& name) const {
    return read_file(path(name));
}

std::map<std::string, std::string> BurgersRun::files() const {
    return directory_files(work_.path());
}

ChildResult run_windows_helper(const std::string& directory, const std::string& name,
                               const std::vector<std::string>& arguments) {
    return run_windows_program(windows_platform().windows_folder, directory, name, arguments);
}

ChildResult BurgersRun::run_windows_without_handles(int closed_handles) const {
    return run_on(windows_build_without_handles("Windows", windows_executable(), closed_handles),
                  work_.path(), side_.tools.path(), std::nullopt, false);
}

// The Linux run on a copy of the starting files, then the Windows run; both
// must leave the same results.
ChildResult BurgersRun::run_both(std::optional<std::string> comspec, bool stand_ins) const {
    // The copy directory is emptied on each call, so repeated runs of one BurgersRun start the
    // Linux build from the current contents of work_ and not from an earlier run's leftovers.
    const std::string linux_directory = linux_work_->path();
    for (const fs::directory_entry& entry : fs::directory_iterator(linux_directory)) {
        fs::remove_all(entry.path());
    }
    // Both logs are removed so that each side's commands, as compared below, come from this run
    // alone.
    fs::remove(linux_side_->tools / "log");
    fs::remove(side_.tools / "log");
    for (const fs::directory_entry& entry : fs::directory_iterator(work_.path())) {
        fs::copy(entry.path(), linux_directory / entry.path().filename(),
                 fs::copy_options::recursive);
    }
    const std::string linux_tools = linux_side_->tools.path();
    // The Linux run goes first, on the copy, so that the Windows run cannot change the files the
    // Linux run starts from.
    const ChildResult on_linux =
        run_on(this_build("Linux"), linux_directory, linux_tools, comspec, stand_ins);
    const ChildResult on_windows =
        run_on(windows_platform(), work_.path(), side_.tools.path(), comspec, stand_ins);
    expect_same_outcome(outcome_of(on_linux, linux_directory, linux_tools), "Linux",
                        outcome_of(on_windows, work_.path(), side_.tools.path()), "Windows");
    // Only the Windows result is returned; the Linux result serves only the comparison above.
    return on_windows;
}

ChildResult BurgersRun::run(std::optional<std::string> comspec) const {
    if (windows()) return run_both(comspec, false);
    return run_on(this_build("Linux"), work_.path(), side_.tools.path(), comspec, false);
}

ChildResult BurgersRun::run_with_parameters(const std::string& dados) const {
    write("dados.txt", dados);
    return run();
}

ChildResult BurgersRun::run_without_comspec() const {
    if (windows()) return run_both(std::string(), true);
    return run_on(this_build("Linux"), work_.path(), side_.tools.path(), std::string(), true);
}

void BurgersRun::write_tool(const std::string& name, const std::string& script) const {
    write_file(tool_path(name), script);
    // Mode 0755 makes the tool executable, including by the other user that run_with may switch
    // to.
    chmod(tool_path(name).c_str(), 0755);
}

bool BurgersRun::open_to_all_users() const {
    // The log is created if it is missing so that its mode can be set. A failing chmod throws
    // instead of returning false.
    if (!read_file(log_path())) write_file(log_path(), "");
    if (chmod(work_.path().c_str(), 0777) != 0 || chmod(side_.tools.path().c_str(), 0777) != 0 ||
        chmod(log_path().c_str(), 0666) != 0) {
        throw std::runtime_error("chmod");
    }
    for (const fs::path& folder : {fs::path(work_.path()), fs::path(side_.tools.path())}) {
        // The loop walks every ancestor up to the root, where parent_path returns the path itself.
        // It returns false at the first ancestor that is unreadable or lacks the others-execute
        // (search) bit.
        for (fs::path above = folder.parent_path(); above != above.parent_path();
             above = above.parent_path()) {
            struct stat status;
            if (stat(above.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
        }
    }
    return true;
}

MeasuredResult BurgersRun::run_with(const RunSettings& settings) const {
    std::vector<std::string> command =
        settings.executable ? std::vector<std::string>{*settings.executable} : program_command();
    // Another user may not reach the build folder (a clone in a home of mode
    // 0700): that user runs a copy placed beside the stub, open to all.
    if (settings.user) {
        const std::string copy = side_.tools / "burgers";
        // The last word of the command is taken as the program, which is the only word when
        // settings.executable is given.
        fs::copy_file(command.back(), copy, fs::copy_options::overwrite_existing);
        if (chmod(copy.c_str(), 0755) != 0) throw std::runtime_error("chmod");
        command.back() = copy;
    }
    int error_pipe[2];
    make_pipe(error_pipe);
    int readerless[2] = {-1, -1};
    if (settings.error_reader_gone) {
        // The reading end is closed at once, so the child's writes to standard error find no
        // reader.
        make_pipe(readerless);
        close(readerless[0]);
    }
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        dup2(settings.error_reader_gone ? readerless[1] : error_pipe[1], STDERR_FILENO);
        close(error_pipe[0]);
        close(error_pipe[1]);
        if (settings.error_reader_gone) close(readerless[1]);
        // Standard input comes from /dev/null, so the program never waits on a terminal.
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing != STDIN_FILENO) {
            dup2(nothing, STDIN_FILENO);
            close(nothing);
        }
        // An ignored disposition and a blocked mask both survive exec, so the child resets SIGPIPE
        // to its default and unblocks it before starting the program.
        signal(SIGPIPE, SIG_DFL);
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
        // Status 126 marks a failed chdir, 125 a failed switch of user, and 127 a failed exec, so
        // setup failures can be told apart from the program's own statuses.
        if (chdir(work_.path().c_str()) != 0) _exit(126);
        // COMSPEC is set before the settings' environment is applied, so a setting can replace it
        // or remove it.
        setenv("COMSPEC", stub_path().c_str(), 1);
        for (const auto& [name, value] : settings.environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        if (settings.user) {
            const unsigned id = *settings.user;
            // The order matters: supplementary groups and the group can only be dropped while
            // still root, and setuid gives that power up.
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) _exit(125);
        }
        // Streams are closed after every dup2 and open above, so the program starts with those
        // descriptors free.
        for (const int stream : settings.closed_streams) close(stream);
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        // execv searches no PATH, so the first word must be a path to the program.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its write end so that read returns end of file once the child and anything
    // it started have closed theirs.
    close(error_pipe[1]);
    if (settings.error_reader_gone) close(readerless[1]);
    MeasuredResult result;
    char buffer[4096];
    // The loop reads until end of file, retries after EINTR, and stops on any other error.
    for (ssize_t count; (count = ::read(error_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (count > 0) result.standard_error.append(buffer, static_cast<std::size_t>(count));
        if (count < 0 && errno != EINTR) break;
    }
    close(error_pipe[0]);
    int status = 0;
    rusage usage{};
    // The wait is retried until it succeeds; wait4 also fills in usage, whose ru_maxrss Linux
    // reports in kibibytes.
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.peak_rss_kib = usage.ru_maxrss;
    return result;
}

std::vector<std::string> BurgersRun::commands() const {
    return logged_commands(side_.tools.path());
}

// For example, "a\r\nb" gives {"a", "b<no CR LF>"}, while "a\r\n" gives only {"a"} and an empty
// string gives no records.
std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            result.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        result.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return result;
}

std::string unit_frame(const std::string& code, const std::string& word, const std::string& file,
                       const std::string& text) {
    // unit_frame("F6501", "READ", "dados.txt", t) gives "\r\nrun-time error F6501:
    // READ(dados.txt)\r\n- t\r\n", the frame dados_test expects.
    return "\r\nrun-time error " + code + ": " + word + "(" + file + ")\r\n- " + text + "\r\n";
}

std::string math_frame(const std::string& code, const std::string& text) {
    return "\r\nrun-time error " + code + ": MATH\r\n- " + text + "\r\n";
}
