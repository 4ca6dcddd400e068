#include "tests/e2e/platform_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/program_under_test.h"

namespace {

namespace fs = std::filesystem;

const char* environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// wine's drive Z: is the Linux root.
std::string windows_path(const std::string& linux_path) {
    std::string result = "Z:" + fs::absolute(linux_path).string();
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

std::string wine_prefix(const std::string& executable) {
    const char* prefix = environment_value("WINEPREFIX");
    return prefix != nullptr ? prefix : (fs::path(executable).parent_path() / "wineprefix");
}

std::string wine_program() {
    const char* wine = environment_value("BURGERS_WINE");
    return wine != nullptr ? wine : "/usr/lib/wine/wine64";
}

void write_script(const std::string& name, const std::string& text) {
    write_file(name, text);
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

ChildResult run_windows(const Platform& platform, const std::string& directory,
                        const std::string& tools, std::optional<std::string> comspec,
                        bool stand_ins) {
    const std::string executable = platform.command.back();
    const std::string stub = fs::path(executable).parent_path() / "comspec_stub.exe";
    // wine leaves its service processes running after the program, holding
    // the descriptors they inherited: standard error goes to a file, not to
    // the pipe, and standard output nowhere, so that nothing waits for them.
    const std::string error_file = tools + "/stderr";
    ProgramRun program;
    program.directory = directory;
    program.argv = {"/bin/sh", "-c", "exec \"$0\" \"$1\" 2>\"$2\" >/dev/null </dev/null",
                    wine_program(), executable, error_file};
    program.environment = {
        {"WINEDEBUG", "-all"},
        {"WINEPREFIX", wine_prefix(executable)},
        {"COMSPEC", comspec.value_or(windows_path(stub))},
        {"BURGERS_STUB_LOG", windows_path(tools + "/log")},
    };
    if (stand_ins) {
        for (const char* name : {"notepad.exe", "wgnuplot.exe"}) {
            fs::copy_file(stub, tools + "/" + name, fs::copy_options::overwrite_existing);
        }
        program.environment.emplace_back("WINEPATH", windows_path(tools));
    }
    ChildResult result = run_program(program);
    result.standard_error = read_file(error_file).value_or("") + result.standard_error;
    return result;
}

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

Platform this_build(const std::string& name) { return {name, program_command(), false}; }

Platform windows_build(const std::string& name, const std::string& executable) {
    return {name, {fs::absolute(executable).string()}, true};
}

ChildResult run_on(const Platform& platform, const std::string& directory, const std::string& tools,
                   std::optional<std::string> comspec, bool stand_ins) {
    return platform.windows ? run_windows(platform, directory, tools, comspec, stand_ins)
                            : run_linux(platform, directory, tools, comspec, stand_ins);
}

std::vector<std::string> logged_commands(const std::string& tools) {
    std::vector<std::string> lines;
    std::istringstream log(read_file(tools + "/log").value_or(""));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

RunOutcome outcome_of(const ChildResult& result, const std::string& directory,
                      const std::string& tools) {
    RunOutcome outcome{result, {}, logged_commands(tools)};
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        outcome.files[entry.path().filename().string()] =
            read_file(entry.path().string()).value_or("");
    }
    return outcome;
}

void expect_same_outcome(const RunOutcome& reference, const std::string& reference_name,
                         const RunOutcome& other, const std::string& other_name) {
    const std::string versus = ", " + other_name + " vs " + reference_name;
    EXPECT_EQ(other.result.exit_status, reference.result.exit_status) << "exit status" << versus;
    EXPECT_EQ(other.result.signal, reference.result.signal) << "signal" << versus;
    EXPECT_EQ(other.result.standard_error, reference.result.standard_error)
        << "standard error" << versus;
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
