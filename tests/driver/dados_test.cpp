#include "driver/dados.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/units.h"
#include "tests/support/expected_end.h"
#include "tests/support/failure_texts.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

// Re and beta are printed as the 16 hex digits of their bit patterns rather than as decimals, so
// any difference in the bits shows: 0.0 and -0.0, or two values that round to the same decimal,
// still compare unequal. The longest text is two 11-character integers, two 16-digit fields and
// three spaces, which is 57 characters and fits in 96.
std::string parameters_text(std::int32_t N, double Re, double beta, std::int32_t itmax) {
    char text[96];
    std::snprintf(text, sizeof text, "%" PRId32 " %016" PRIX64 " %016" PRIX64 " %" PRId32, N,
                  std::bit_cast<std::uint64_t>(Re), std::bit_cast<std::uint64_t>(beta), itmax);
    return text;
}

// A stand-in command interpreter: logs its arguments and working directory,
// runs `action` (shell text) and exits with `status`.
std::string write_interpreter(const TempDir& dir, const std::string& action, int status) {
    const std::string path = dir / "interpreter.sh";
    // printf '%s|' writes each argument followed by a bar, with no newline, and pwd -P then ends
    // the record. A call with "/c" and "notepad dados.txt" therefore logs "/c|notepad
    // dados.txt|<dir>\n", which is what logged_run builds.
    write_file(path, "#!/bin/sh\n"
                     "for argument in \"$@\"; do printf '%s|' \"$argument\"; done >> '" +
                         dir / "commands.log" + "'\n"
                         "pwd -P >> '" + dir / "commands.log" + "'\n" +
                         action + "\nexit " + std::to_string(status) + "\n");
    // Without the execute bit the script cannot be started as an interpreter.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// dados run in a child inside `dir` with COMSPEC set to `interpreter` ends
// as `expected`; the parameters read come back on standard error.
testing::AssertionResult dados_ends_as(const TempDir& dir, const std::string& interpreter,
                                       const ExpectedEnd& expected) {
    // The child inherits this working directory, so dados.txt and the script's pwd both resolve
    // inside dir.
    WorkingDirectory inside(dir.path());
    return ends_as(
        [&] {
            setenv("COMSPEC", interpreter.c_str(), 1);
            ProblemState s;
            dados(s);
            const std::string text = parameters_text(s.N, s.Re, s.beta, s.itmax);
            // If the write fails, the child ends with status 3 instead of a normal end, so it
            // cannot pass as matching an expected normal end.
            if (::write(2, text.data(), text.size()) < 0) std::_Exit(3);
        },
        expected);
}

std::string logged_run(const TempDir& dir) {
    // canonical resolves symbolic links the same way pwd -P does, so a temporary directory reached
    // through a link still matches the log.
    return "/c|notepad dados.txt|" + std::filesystem::canonical(dir.path()).string() + "\n";
}

// Values end in CR LF and each line carries a trailing label, and only the leading numbers are
// expected back. dados.txt must come out byte for byte as it went in.
TEST(Dados, RunsTheEditorThenReadsTheFourParameters) {
    TempDir dir;
    const std::string file = "21   N\r\n100.0  Re\r\n0.5    beta\r\n200    itmax\r\n";
    write_file(dir / "dados.txt", file);
    EXPECT_TRUE(dados_ends_as(dir, write_interpreter(dir, "", 0),
                              ended_normally(parameters_text(21, 100.0, 0.5, 200))
                                  .leaving({{dir / "commands.log", logged_run(dir)},
                                            {dir / "dados.txt", file}})));  // never changed
}

// The interpreter overwrites dados.txt and exits with status 1, yet the run still ends normally
// with the new values. The last line, 10, has no newline, and 1d0 is expected to read as 1.0.
TEST(Dados, ReadsWhatTheEditorSavedWhateverItsStatus) {
    TempDir dir;
    EXPECT_TRUE(
        dados_ends_as(dir, write_interpreter(dir, "printf '31\\n-50.0\\n1d0\\n10' > dados.txt", 1),
                      ended_normally(parameters_text(31, -50.0, 1.0, 10))
                          .leaving({{dir / "commands.log", logged_run(dir)}})));
}

// The interpreter path names no file, and the values are still read from the existing dados.txt.
TEST(Dados, ReadsTheFileWhenNoInterpreterStarts) {
    TempDir dir;
    write_file(dir / "dados.txt", "5\n1\n0\n0\n");
    EXPECT_TRUE(dados_ends_as(dir, dir / "no-such-interpreter",
                              ended_normally(parameters_text(5, 1.0, 0.0, 0))));
}

// With no dados.txt the run stops with the F6501 READ frame and leaves an empty dados.txt behind.
TEST(Dados, MissingFileIsLeftEmptyAndEndsTheRun) {
    TempDir dir;
    EXPECT_TRUE(
        dados_ends_as(dir, write_interpreter(dir, "", 0),
                      stop_with(std::string("\r\nrun-time error F6501: READ(dados.txt)\r\n- ")
                                    .append(failure_text_of(FailureKind::Read, 6501))
                                    .append("\r\n"))
                          .leaving({{dir / "dados.txt", std::string()},
                                    {dir / "commands.log", logged_run(dir)}})));
}

// Made to report, the reading stops at a READ failure without ending the
// run: it hands over the values read before it and returns the failure,
// writing no frame of its own; the unit stays where the reader stopped.
TEST(ReadParameters, ReportingReadingReturnsTheFailureAndGoesOn) {
    // bytes_taken is the unit's position after the reading ends: every byte of each line read,
    // including the line that failed.
    struct Case {
        const char* text;
        const char* values_then_outcome;
        std::uint64_t bytes_taken;
    };
    // Worked counts: "21\n100.0\n0.5\n200\n" is 3 + 6 + 4 + 4 = 17 bytes. An overflowing 1e999
    // stops after 3 + 6 = 9 bytes with 6102. A missing fourth line reaches the end at 13 bytes
    // with 6501. "x\n" fails at once after 2 bytes with 6101.
    const Case cases[] = {
        {"21\n100.0\n0.5\n200\n", "0:21 1:100 2:0.5 3:200 closed", 17},
        {"21\n1e999\n0.5\n200\n", "0:21 failure 6102", 9},
        {"21\n100.0\n0.5\n", "0:21 1:100 2:0.5 failure 6501", 13},
        {"x\n", "failure 6101", 2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_file(dir / "dados.txt", c.text);
        EXPECT_TRUE(ends_as(
            [&] {
                WorkingDirectory inside(dir.path());
                // It is static so that the capture-less callback can append to it, and it is
                // cleared because its storage outlives each call of the lambda.
                static std::string told;
                told.clear();
                ProblemState s;
                const std::optional<Failure> failure = read_parameters(
                    s,
                    [](int place, double value) {
                        char text[32];
                        std::snprintf(text, sizeof text, "%d:%g ", place, value);
                        told += text;
                    },
                    OnFault::Report);
                told += failure ? "failure " + std::to_string(failure_number(*failure))
                                : std::string("closed");
                // The position is read after read_parameters returns, so it shows where the reader
                // stopped, not where it began.
                told += " after " + std::to_string(unit_bytes_taken(kParametersUnit));
                if (::write(2, told.data(), told.size()) < 0) std::_Exit(3);
            },
            ended_normally(std::string(c.values_then_outcome) + " after " +
                           std::to_string(c.bytes_taken))))
            << c.text;
    }
}

}  // namespace
