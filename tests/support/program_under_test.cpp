/*
 * Builds the command that starts the program: the emulator macro split on whitespace, then the
 * executable, or a launcher script wrapping both when emulated.
 */
#include "tests/support/program_under_test.h"

#include <sys/stat.h>

#include <sstream>

#include "tests/support/files.h"

std::vector<std::string> program_command() {
    std::vector<std::string> words;
    std::istringstream emulator(BURGERS_EMULATOR);
    for (std::string word; emulator >> word;) words.push_back(word);
    words.push_back(BURGERS_EXECUTABLE);
    return words;
}

bool emulated() { return BURGERS_EMULATOR[0] != '\0'; }

std::string program_path(const std::string& directory) {
    if (!emulated()) return BURGERS_EXECUTABLE;
    // Each word is single-quoted, "$@" passes the script's own arguments on, and mode 0755 makes
    // the script executable.
    std::string script = "#!/bin/sh\nexec";
    for (const std::string& word : program_command()) script += " '" + word + "'";
    script += " \"$@\"\n";
    const std::string path = directory + "/burgers-emulated";
    write_file(path, script);
    chmod(path.c_str(), 0755);
    return path;
}
