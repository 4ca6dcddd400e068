#include "tests/e2e/burgers_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/platform_run.h"
#include "tests/support/files.h"
#include "tests/support/program_under_test.h"

namespace {

std::string windows_executable() {
    const char* exe = std::getenv("BURGERS_WINDOWS_EXE");
    return exe != nullptr ? exe : "";
}

}  // namespace

bool BurgersRun::windows() { return !windows_executable().empty(); }

BurgersRun::BurgersRun() {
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

// The Linux run on a copy of the starting files, then the Windows run; both
// must leave the same results.
ChildResult BurgersRun::run_both(std::optional<std::string> comspec, bool stand_ins) const {
    namespace fs = std::filesystem;
    const std::string linux_directory = linux_work_->path();
    for (const fs::directory_entry& entry : fs::directory_iterator(linux_directory)) {
        fs::remove_all(entry.path());
    }
    fs::remove(linux_side_->tools / "log");
    fs::remove(side_.tools / "log");
    for (const fs::directory_entry& entry : fs::directory_iterator(work_.path())) {
        fs::copy(entry.path(), linux_directory / entry.path().filename(),
                 fs::copy_options::recursive);
    }
    const std::string linux_tools = linux_side_->tools.path();
    const ChildResult on_linux =
        run_on(this_build("Linux"), linux_directory, linux_tools, comspec, stand_ins);
    const ChildResult on_windows = run_on(windows_build("Windows", windows_executable()),
                                          work_.path(), side_.tools.path(), comspec, stand_ins);
    expect_same_outcome(outcome_of(on_linux, linux_directory, linux_tools), "Linux",
                        outcome_of(on_windows, work_.path(), side_.tools.path()), "Windows");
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
    chmod(tool_path(name).c_str(), 0755);
}

void BurgersRun::open_to_all_users() const {
    if (!read_file(log_path())) write_file(log_path(), "");
    if (chmod(work_.path().c_str(), 0777) != 0 || chmod(side_.tools.path().c_str(), 0777) != 0 ||
        chmod(log_path().c_str(), 0666) != 0) {
        throw std::runtime_error("chmod");
    }
}

MeasuredResult BurgersRun::run_with(const RunSettings& settings) const {
    std::vector<std::string> command =
        settings.executable ? std::vector<std::string>{*settings.executable} : program_command();
    int error_pipe[2];
    if (pipe(error_pipe) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        dup2(error_pipe[1], STDERR_FILENO);
        close(error_pipe[0]);
        close(error_pipe[1]);
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        if (chdir(work_.path().c_str()) != 0) _exit(126);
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
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) _exit(125);
        }
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(error_pipe[1]);
    MeasuredResult result;
    char buffer[4096];
    for (ssize_t count; (count = ::read(error_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (count > 0) result.standard_error.append(buffer, static_cast<std::size_t>(count));
        if (count < 0 && errno != EINTR) break;
    }
    close(error_pipe[0]);
    int status = 0;
    rusage usage{};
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
    return "\r\nrun-time error " + code + ": " + word + "(" + file + ")\r\n- " + text + "\r\n";
}

std::string math_frame(const std::string& code, const std::string& text) {
    return "\r\nrun-time error " + code + ": MATH\r\n- " + text + "\r\n";
}
