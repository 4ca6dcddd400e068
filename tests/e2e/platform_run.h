// One whole run of the program as some platform's build makes it: a Linux
// executable, natively or behind an emulator, or a Windows executable under
// wine. The run's files are in its working directory; a stub command
// interpreter in a tools directory of its own records the command lines it
// is given, one per line, in the file "log" there.
//
// Under wine the stub is comspec_stub.exe, found beside the Windows
// executable, and the prefix is WINEPREFIX or one beside the executable,
// prepared by tools/test-windows.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

struct Platform {
    std::string name;
    // The emulator's words, if any, then the executable.
    std::vector<std::string> command;
    bool windows = false;  // the executable is started under wine
};

// This build's executable.
Platform this_build(const std::string& name);
// The Windows executable named by `executable`, under wine.
Platform windows_build(const std::string& name, const std::string& executable);

// Runs the program in `directory` with COMSPEC set to the stub (or to
// `comspec` when given; an empty value unsets it). With `stand_ins`,
// recording stand-ins for "notepad" and "wgnuplot" come first on the search
// path of the system's own interpreter.
ChildResult run_on(const Platform& platform, const std::string& directory, const std::string& tools,
                   std::optional<std::string> comspec, bool stand_ins);

// Writes the Linux stub, "comspec" in `tools`; run_on does it too.
void write_linux_stub(const std::string& tools);

// The command lines the stub of `tools` received.
std::vector<std::string> logged_commands(const std::string& tools);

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
