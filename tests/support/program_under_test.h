// How the tests start the program they check: the executable of this build,
// behind the emulator when the build is a cross build.
#pragma once
#include <string>
#include <vector>

// The emulator's words (none for a native build), then the executable.
std::vector<std::string> program_command();

// True when the tests, and the program, run under an emulator.
bool emulated();

// A path that starts the program with the arguments it is given, for tools
// that take one executable: the executable itself, or a launcher script made
// in `directory` for an emulated build.
std::string program_path(const std::string& directory);
