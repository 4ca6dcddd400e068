/*
 * Runs a body in a child process and checks its end against an ExpectedEnd: the exit status, the
 * standard error bytes, and the bytes of each listed file, read in the parent after the child
 * ended. All mismatches are collected into one failure message instead of stopping at the first.
 */
#include "tests/support/expected_end.h"

#include "tests/support/files.h"
#include "tests/support/subprocess.h"

namespace {

// Bytes as a C string literal would spell them, so that CR LF shows.
std::string spelled(const std::optional<std::string>& bytes) {
    // A file expected or found absent is shown as "(no file)", which keeps it apart from an empty
    // file, shown as "".
    if (!bytes) return "(no file)";
    std::string text = "\"";
    for (const char c : *bytes) {
        switch (c) {
            case '\r': text += "\\r"; break;
            case '\n': text += "\\n"; break;
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            default: text += c;
        }
    }
    return text + "\"";
}

}  // namespace

testing::AssertionResult ends_as(const std::function<void()>& body, const ExpectedEnd& expected) {
    const ChildResult result = run_in_child(body);
    std::string differences;
    if (result.exit_status != expected.status) {
        // A nonzero signal is reported next to the status, so a crash can be told apart from a
        // normal stop.
        differences += "\n  exit status " + std::to_string(result.exit_status) +
                       (result.signal != 0 ? " (signal " + std::to_string(result.signal) + ")" : "") +
                       ", expected " + std::to_string(expected.status);
    }
    if (result.standard_error != expected.standard_error) {
        differences += "\n  standard error " + spelled(result.standard_error) + ", expected " +
                       spelled(expected.standard_error);
    }
    // Each listed path is read in the parent. An expectation of nullopt passes only if the file
    // does not exist.
    for (const auto& [path, bytes] : expected.files) {
        const std::optional<std::string> found = read_file(path);
        if (found != bytes) {
            differences += "\n  " + path + " holds " + spelled(found) + ", expected " + spelled(bytes);
        }
    }
    if (differences.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the child ended otherwise:" << differences;
}
