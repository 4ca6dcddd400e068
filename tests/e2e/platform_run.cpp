#include "tests/e2e/platform_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/program_under_test.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both give nullptr, so an empty WINEPREFIX or BURGERS_WINE
// falls back to the default.
const char* environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// wine's drive Z: is the Linux root.
std::string windows_path(const std::string& linux_path) {
    // fs::absolute resolves a relative path against the test's working directory first; for
    // example "work/a" under /tmp becomes "Z:\tmp\work\a".
    std::string result = "Z:" + fs::absolute(linux_path).string();
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

std::string wine_prefix(const std::string& windows_folder) {
    const char* prefix = environment_value("WINEPREFIX");
    return prefix != nullptr ? prefix : (std::filesystem::path(windows_folder) / "wineprefix");
}

std::string wine_program() {
    const char* wine = environment_value("BURGERS_WINE");
    return wine != nullptr ? wine : "/usr/lib/wine/wine64";
}

void write_script(const std::string& name, const std::string& text) {
    write_file(name, text);
    // The scripts need the execute bit so they can be started as COMSPEC or found on PATH.
    chmod(name.c_str(), 0755);
}

ChildResult run_linux(const Platform& platform, const std::string& directory,
                      const std::string& tools, std::optional<std::string> comspec,
                      bool stand_ins) {
    const std::string log = tools + "/log";
    const std::string stub = tools + "/comspec";
    write_linux_stub(tools);
    ProgramRun program;
    program.directory = directory;
    program.argv = platform.command;
    // A given comspec replaces the stub written just above.
    program.environment = {{"COMSPEC", comspec.value_or(stub)}};
    if (stand_ins) {
        for (const char* name : {"notepad", "wgnuplot"}) {
            write_script(tools + "/" + name, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log + "'\n");
        }
        const char* path = std::getenv("PATH");
        program.environment.emplace_back("PATH", tools + ":" + (path != nullptr ? path : ""));
    }
    return run_program(program);
}

// A Windows program under wine in `directory`. wine leaves its service
// processes running after the program, holding the descriptors they
// inherited: standard error goes to `error_file`, not to the pipe, and
// standard output nowhere, so that nothing waits for them.
ProgramRun under_wine(const std::string& windows_folder, const std::string& directory,
                      const std::string& error_file, const std::vector<std::string>& command) {
    ProgramRun program;
    program.directory = directory;
    // In the shell script $0 is wine and $1 the error file; shift drops the file, so "$@" is the
    // command, and exec makes the exit status wine's own.
    program.argv = {
        "/bin/sh", "-c",
        "error_file=$1; shift; exec \"$0\" \"$@\" 2>\"$error_file\" >/dev/null </dev/null",
        wine_program(), error_file};
    program.argv.insert(program.argv.end(), command.begin(), command.end());
    // WINEDEBUG=-all keeps wine's own messages out of the error file, whose bytes are compared
    // with another build's.
    program.environment = {{"WINEDEBUG", "-all"}, {"WINEPREFIX", wine_prefix(windows_folder)}};
    return program;
}

ChildResult run_under_wine(const ProgramRun& program, const std::string& error_file) {
    ChildResult result = run_program(program);
    // value_or("") covers a run in which the error file was never created.
    result.standard_error = read_file(error_file).value_or("") + result.standard_error;
    return result;
}

ChildResult run_windows(const Platform& platform, const std::string& directory,
                        const std::string& tools, std::optional<std::string> comspec,
                        bool stand_ins) {
    const std::string stub = platform.windows_folder + "/comspec_stub.exe";
    const std::string error_file = tools + "/stderr";
    ProgramRun program =
        under_wine(platform.windows_folder, directory, error_file, platform.command);
    // The stub gets the location of the shared log in Z: form.
    program.environment.insert(program.environment.end(),
                               {{"COMSPEC", comspec.value_or(windows_path(stub))},
                                {"BURGERS_STUB_LOG", windows_path(tools + "/log")}});
    if (stand_ins) {
        for (const char* name : {"notepad.exe", "wgnuplot.exe"}) {
            fs::copy_file(stub, tools + "/" + name, fs::copy_options::overwrite_existing);
        }
        program.environment.emplace_back("WINEPATH", windows_path(tools));
    }
    return run_under_wine(program, error_file);
}

// The result is the common prefix length i, plus up to 100 bytes of each string starting 40 bytes
// before i. For "abcX" and "abcY", i is 3 and both excerpts start at byte 0; when one string is a
// prefix of the other, i is its size.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::ostringstream out;
    out << "sizes " << a.size() << " and " << b.size() << ", first difference at byte " << i
        << ": [" << a.substr(i > 40 ? i - 40 : 0, 100) << "] vs ["
        << b.substr(i > 40 ? i - 40 : 0, 100) << "]";
    return out.str();
}

}  // namespace

void write_linux_stub(const std::string& tools) {
    write_script(tools + "/comspec",
                 "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$2\" >> '" + tools + "/log'\n");
}

// An empty Windows folder is what run_on reads as a Linux build.
Platform this_build(const std::string& name) { return {name, program_command(), ""}; }

Platform windows_build(const std::string& name, const std::string& executable) {
    const fs::path path = fs::absolute(executable);
    // The helper programs are looked up in the executable's own folder.
    return {name, {path.string()}, path.parent_path().string()};
}

Platform windows_build_without_handles(const std::string& name, const std::string& executable,
                                       int closed_handles) {
    Platform platform = windows_build(name, executable);
    // wine starts the launcher, which gets the handle mask and the executable's path in Windows
    // form.
    platform.command = {platform.windows_folder + "/std_handles_launcher.exe",
                        std::to_string(closed_handles), windows_path(executable)};
    return platform;
}

ChildResult run_on(const Platform& platform, const std::string& directory, const std::string& tools,
                   std::optional<std::string> comspec, bool stand_ins) {
    return platform.windows_folder.empty()
               ? run_linux(platform, directory, tools, comspec, stand_ins)
               : run_windows(platform, directory, tools, comspec, stand_ins);
}

ChildResult run_windows_program(const std::string& windows_folder, const std::string& directory,
                                const std::string& name,
                                const std::vector<std::string>& arguments) {
    // The error file goes in a separate temporary folder, so it never shows up among the files of
    // `directory`.
    const TempDir side;
    std::vector<std::string> command = {windows_folder + "/" + name};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_under_wine(under_wine(windows_folder, directory, side / "stderr", command),
                          side / "stderr");
}

std::vector<std::string> logged_commands(const std::string& tools) {
    std::vector<std::string> lines;
    // A missing log means no commands were started.
    std::istringstream log(read_file(tools + "/log").value_or(""));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

std::map<std::string, std::string> directory_files(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        // Directories and other non-regular entries are skipped; is_regular_file follows symlinks.
        if (!entry.is_regular_file()) continue;
        files[entry.path().filename().string()] = read_file(entry.path().string()).value_or("");
    }
    return files;
}

RunOutcome outcome_of(const ChildResult& result, const std::string& directory,
                      const std::string& tools) {
    return {result, directory_files(directory), logged_commands(tools)};
}

void expect_same_outcome(const RunOutcome& reference, const std::string& reference_name,
                         const RunOutcome& other, const std::string& other_name) {
    const std::string versus = ", " + other_name + " vs " + reference_name;
    EXPECT_EQ(other.result.exit_status, reference.result.exit_status) << "exit status" << versus;
    EXPECT_EQ(other.result.signal, reference.result.signal) << "signal" << versus;
    EXPECT_EQ(other.result.standard_error, reference.result.standard_error)
        << "standard error" << versus;
    // This loop and the next find files left by one run only, in either direction, and report each
    // differing file by its first differing byte.
    for (const auto& [name, bytes] : reference.files) {
        const auto found = other.files.find(name);
        if (found == other.files.end()) {
            ADD_FAILURE() << name << " left by " << reference_name << " only";
        } else if (found->second != bytes) {
            ADD_FAILURE() << name << " differs" << versus << ": "
                          << first_difference(found->second, bytes);
        }
    }
    for (const auto& [name, bytes] : other.files) {
        if (reference.files.count(name) == 0) {
            ADD_FAILURE() << name << " left by " << other_name << " only";
        }
    }
    EXPECT_EQ(other.commands, reference.commands) << "commands" << versus;
}
