// One whole run of the program as some platform's build makes it: a Linux
// executable, natively or behind an emulator, or a Windows executable under
// wine. The run's files are in its working directory; a stub command
// interpreter in a tools directory of its own records the command lines it
// is given, one per line, in the file "log" there.
//
// Under wine the stub is comspec_stub.exe, built beside burgers.exe, and the
// prefix is WINEPREFIX or one beside the executable, prepared by
// tools/test-windows.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

struct Platform {
    std::string name;
    // Linux: the emulator's words, if any, then the executable. Windows: the
    // program that wine starts, burgers.exe or a launcher, and its arguments.
    std::vector<std::string> command;
    // Windows only: the folder of burgers.exe and of the helper programs
    // built beside it; empty for a Linux build.
    std::string windows_folder;
};

// This build's executable.
Platform this_build(const std::string& name);
// The Windows executable `executable`, under wine.
Platform windows_build(const std::string& name, const std::string& executable);
// The same, started by the launcher built beside it, which closes in it the
// standard handles named by `closed_handles` (1 input, 2 output, 4 error).
Platform windows_build_without_handles(const std::string& name, const std::string& executable,
                                       int closed_handles);

// Runs the program in `directory` with COMSPEC set to the stub (or to
// `comspec` when given; an empty value unsets it). With `stand_ins`,
// recording stand-ins for "notepad" and "wgnuplot" come first on the search
// path of the system's own interpreter.
ChildResult run_on(const Platform& platform, const std::string& directory, const std::string& tools,
                   std::optional<std::string> comspec, bool stand_ins);

// The program `name` of `windows_folder`, with its arguments, under wine in
// `directory`.
ChildResult run_windows_program(const std::string& windows_folder, const std::string& directory,
                                const std::string& name, const std::vector<std::string>& arguments);

// Writes the Linux stub, "comspec" in `tools`; run_on does it too.
void write_linux_stub(const std::string& tools);

// The command lines the stub of `tools` received.
std::vector<std::string> logged_commands(const std::string& tools);

// Every regular file of a directory, by name.
std::map<std::string, std::string> directory_files(const std::string& directory);

// Everything a run leaves behind.
struct RunOutcome {
    ChildResult result;
    std::map<std::string, std::string> files;  // every regular file of the directory, by name
    std::vector<std::string> commands;
};
RunOutcome outcome_of(const ChildResult& result, const std::string& directory,
                      const std::string& tools);

// A test failure for every way in which `other` differs from `reference`.
void expect_same_outcome(const RunOutcome& reference, const std::string& reference_name,
                         const RunOutcome& other, const std::string& other_name);
