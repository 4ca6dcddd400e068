// Whole runs started without some of their standard streams, or with standard
// error a pipe nobody reads any more: the files must end byte for byte as in
// the same run with every stream open, the parameters file unchanged, with the
// same exit status, and the program must never be ended by a signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/burgers_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kEarlier = "earlier content\r\n";

// What the run meets, and the frame it ends with when its streams are open.
struct Scenario {
    friend void PrintTo(const Scenario& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* dados;
    std::function<void(const BurgersRun&)> prepare;
    std::string standard_error;
};

void earlier_results(const BurgersRun& run) {
    for (const char* name : {"saida.txt", "u.dat", "ucentral.dat"}) run.write(name, kEarlier);
}

const Scenario kScenarios[] = {
    {"NormalRun", "5\r\n10.0\r\n0.5\r\n3\r\n", earlier_results, ""},
    {"ReadFailure", "21.0\r\n10.0\r\n0.5\r\n3\r\n", earlier_results,
     unit_frame("F6101", "READ", "dados.txt", "invalid character in integer value")},
    // The velocity overflows in iteration 2: one history record stays.
    {"StopInIteration2", "5\r\n10.0\r\n1e120\r\n50\r\n", earlier_results,
     math_frame("M6104", "floating-point error: overflow")},
    // The profile (1512 bytes) meets a full disk in its record of volume 15,
    // with the report open and written up to that volume.
    {"FailureWhileTheReportIsWritten", "21\r\n10.0\r\n0.5\r\n3\r\n",
     [](const BurgersRun& run) {
         run.write("saida.txt", kEarlier);
         ASSERT_EQ(symlink("/dev/full", run.path("u.dat").c_str()), 0);
     },
     unit_frame("F6422", "WRITE", "u.dat", "disk full")},
};

// How the program's standard streams are when it starts.
struct Streams {
    friend void PrintTo(const Streams& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::vector<int> closed;
    bool error_reader_gone;
};

const Streams kStreams[] = {
    {"NoInput", {0}, false},
    {"NoOutput", {1}, false},
    {"NoError", {2}, false},
    {"NoInputNoOutput", {0, 1}, false},
    {"NoInputNoError", {0, 2}, false},
    {"NoOutputNoError", {1, 2}, false},
    {"NoStreamAtAll", {0, 1, 2}, false},
    {"ErrorReaderGone", {}, true},
};

struct Outcome {
    ChildResult result;
    std::map<std::string, std::string> files;
    std::vector<std::string> commands;
};

// The scenario in a fresh folder, the program started by `start`.
Outcome run_scenario(const Scenario& scenario,
                     const std::function<ChildResult(const BurgersRun&)>& start) {
    BurgersRun run;
    run.write("dados.txt", scenario.dados);
    scenario.prepare(run);
    Outcome outcome;
    outcome.result = start(run);
    outcome.files = run.files();
    outcome.commands = run.commands();
    return outcome;
}

Outcome run_scenario(const Scenario& scenario, const RunSettings& settings) {
    return run_scenario(scenario, [&](const BurgersRun& run) { return run.run_with(settings); });
}

class StartedWithoutStreams : public ::testing::TestWithParam<std::tuple<Scenario, Streams>> {};

TEST_P(StartedWithoutStreams, OnlyRecordsReachTheFiles) {
    const auto& [scenario, streams] = GetParam();
    const Outcome open = run_scenario(scenario, RunSettings{});
    ASSERT_EQ(open.result.standard_error, scenario.standard_error);
    ASSERT_EQ(open.result.exit_status, scenario.standard_error.empty() ? 0 : 1);

    RunSettings settings;
    settings.closed_streams = streams.closed;
    settings.error_reader_gone = streams.error_reader_gone;
    const Outcome disturbed = run_scenario(scenario, settings);
    EXPECT_EQ(disturbed.result.signal, 0);
    EXPECT_EQ(disturbed.result.exit_status, open.result.exit_status);
    EXPECT_EQ(disturbed.files, open.files);
    EXPECT_EQ(disturbed.files.at("dados.txt"), scenario.dados);
    EXPECT_EQ(disturbed.commands, open.commands);
    // With standard error open on the test's pipe, the frame is still there.
    const bool error_open =
        !streams.error_reader_gone &&
        std::find(streams.closed.begin(), streams.closed.end(), 2) == streams.closed.end();
    EXPECT_EQ(disturbed.result.standard_error, error_open ? open.result.standard_error : "");
}

INSTANTIATE_TEST_SUITE_P(Runs, StartedWithoutStreams,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::ValuesIn(kStreams)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The outside programs start with SIGPIPE as the program itself was started:
// at its default action and unblocked, whatever its standard streams.
TEST(StartedWithoutStreams, CommandsKeepTheDefaultPipeSignal) {
    for (const Streams& streams : kStreams) {
        SCOPED_TRACE(streams.name);
        BurgersRun run;
        run.write("dados.txt", kScenarios[0].dados);
        run.write_tool("interpreter",
                       "#!/bin/sh\n"
                       "while read -r name value; do\n"
                       "  case $name in SigBlk:|SigIgn:) echo \"$name $value\" >> '" +
                           run.log_path() +
                           "';; esac\n"
                           "done < /proc/$$/status\n");
        RunSettings settings;
        settings.environment = {{"COMSPEC", run.tool_path("interpreter")}};
        settings.closed_streams = streams.closed;
        settings.error_reader_gone = streams.error_reader_gone;
        ASSERT_EQ(run.run_with(settings).exit_status, 0);

        const std::vector<std::string> lines = run.commands();
        ASSERT_EQ(lines.size(), 8u);  // two lines for each of the four commands
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::string name;
            std::uint64_t mask = 0;
            fields >> name >> std::hex >> mask;
            ASSERT_TRUE(fields) << line;
            EXPECT_EQ(mask & (std::uint64_t{1} << (SIGPIPE - 1)), 0u) << line;
        }
    }
}

// --- The Windows executable under wine -------------------------------------
// Only with BURGERS_WINDOWS_EXE set, as tools/test-windows runs them.

constexpr int kInput = 1, kOutput = 2, kError = 4;

// Every set of closed handles, none first.
std::vector<int> handle_sets(int first) {
    std::vector<int> sets;
    if (BurgersRun::windows()) {
        for (int closed = first; closed <= (kInput | kOutput | kError); ++closed) {
            sets.push_back(closed);
        }
    }
    return sets;
}

class StartedWithoutHandles : public ::testing::TestWithParam<std::tuple<Scenario, int>> {};

// A parent that passes handles naming nothing in the program: the same files,
// exit status and commands as the Linux run with every stream open.
TEST_P(StartedWithoutHandles, OnlyRecordsReachTheFiles) {
    const auto& [scenario, closed] = GetParam();
    const Outcome open = run_scenario(scenario, RunSettings{});
    ASSERT_EQ(open.result.standard_error, scenario.standard_error);

    const Outcome disturbed = run_scenario(
        scenario, [&](const BurgersRun& run) { return run.run_windows_without_handles(closed); });
    EXPECT_EQ(disturbed.result.exit_status, open.result.exit_status);
    EXPECT_EQ(disturbed.files, open.files);
    EXPECT_EQ(disturbed.files.at("dados.txt"), scenario.dados);
    EXPECT_EQ(disturbed.commands, open.commands);
    EXPECT_EQ(disturbed.result.standard_error,
              (closed & kError) == 0 ? open.result.standard_error : "");
}

INSTANTIATE_TEST_SUITE_P(Runs, StartedWithoutHandles,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::ValuesIn(handle_sets(1))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Closed" +
                                    std::to_string(std::get<1>(info.param));
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StartedWithoutHandles);

// wine never hands a program a handle value that names nothing, so this check
// runs inside one process: the handles closed there keep their values in the
// process parameters, where the next file opened would take them.
class ClosedInsideTheProcess : public ::testing::TestWithParam<int> {};

TEST_P(ClosedInsideTheProcess, StartUpGivesThemTheNullDevice) {
    const int closed = GetParam();
    TempDir directory;
    const ChildResult result = run_windows_helper(directory.path(), "standard_streams_check.exe",
                                                  {std::to_string(closed)});
    std::string report;
    for (const auto& [bit, name] :
         {std::pair{kInput, "input"}, {kOutput, "output"}, {kError, "error"}}) {
        report += std::string(name) + ": " +
                  ((closed & bit) != 0 ? "a device, inherited" : "kept") + "\n";
    }
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(read_file(directory / "report.txt"), report);
    EXPECT_EQ(read_file(directory / "check.txt"), "record\r\n");
    EXPECT_EQ(result.standard_error,
              (closed & kError) != 0 ? "" : math_frame("M6104", "floating-point error: overflow"));
}

INSTANTIATE_TEST_SUITE_P(Handles, ClosedInsideTheProcess, ::testing::ValuesIn(handle_sets(0)),
                         [](const auto& info) { return "Closed" + std::to_string(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClosedInsideTheProcess);

}  // namespace
