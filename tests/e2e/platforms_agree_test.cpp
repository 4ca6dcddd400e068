// The same whole runs on every build that users get: this build (x86-64 with
// the processor's traps), the x86-64 build in checked arithmetic, the ARM64
// build under qemu and the Windows build under wine. Every file, the standard
// error bytes, the exit status and the commands started must agree, byte for
// byte. tools/test-platforms builds the four and names the other three in
// the environment:
//   BURGERS_CHECKED_EXE      the checked x86-64 executable
//   BURGERS_ARM64_EXE        the ARM64 executable, and
//   BURGERS_ARM64_EMULATOR   the emulator's words that start it
//   BURGERS_WINDOWS_EXE      burgers.exe, with comspec_stub.exe beside it
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/burgers_run.h"
#include "tests/e2e/platform_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

std::string required(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The four builds, this one first; empty when the environment lacks any.
std::vector<Platform> platforms() {
    const std::string checked = required("BURGERS_CHECKED_EXE");
    const std::string arm64 = required("BURGERS_ARM64_EXE");
    const std::string emulator = required("BURGERS_ARM64_EMULATOR");
    const std::string windows = required("BURGERS_WINDOWS_EXE");
    if (checked.empty() || arm64.empty() || emulator.empty() || windows.empty()) return {};
    Platform emulated{"ARM64 under qemu", {}, ""};
    std::istringstream words(emulator);
    for (std::string word; words >> word;) emulated.command.push_back(word);
    emulated.command.push_back(arm64);
    return {this_build("x86-64 trapped"),
            {"x86-64 checked", {checked}, ""},
            emulated,
            windows_build("Windows under wine", windows)};
}

struct Case {
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
    std::string name = {};
    std::map<std::string, std::string> files = {};  // the folder before the run, dados.txt too
    // What the case is chosen to show, checked on the first build so that a
    // case cannot drift into showing something else:
    int exit_status = 0;
    std::string standard_error = {};
    std::optional<std::size_t> history_records = {};  // records in ucentral.dat
    std::vector<std::string> kept = {};               // files the run leaves as they were
};

const std::string kEarlier = "earlier content\r\n";

std::string dados(const std::string& N, const std::string& Re, const std::string& beta,
                  const std::string& itmax) {
    return N + "\r\n" + Re + "\r\n" + beta + "\r\n" + itmax + "\r\n";
}

std::map<std::string, std::string> example_folder() {
    std::map<std::string, std::string> files;
    const std::string folder = std::string(BURGERS_SOURCE_DIR) + "/examples/exemplo";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = read_file(entry.path().string()).value();
    }
    return files;
}

std::string read_stop(const std::string& code, const std::string& text) {
    return unit_frame(code, "READ", "dados.txt", text);
}

// The stops and windows, each found by trying parameters on the trapped build.
std::vector<Case> chosen_cases() {
    const std::string kSquare = math_frame("M6203", "**: OVERFLOW error");
    const std::string kOverflow = math_frame("M6104", "floating-point error: overflow");
    const std::string kInvalid = math_frame("M6101", "floating-point error: invalid");
    return {
        // The shipped example as a user runs it, plot scripts beside it.
        {.name = "WorkedExample", .files = example_folder(), .history_records = 200},
        // A run whose aw(3) came out one unit in the last digit apart when
        // each platform used its C library's exp.
        {.name = "LastDigitOfAw3",
         .files = {{"dados.txt", dados("67", "-36.775914578307535", "0.9723372896865363", "2")}},
         .history_records = 2},
        // One real volume; rows 2 to N-1 never assembled; an existing history
        // file opened and closed without a record keeps its bytes.
        {.name = "OneVolumeNoIteration",
         .files = {{"dados.txt", dados("3", "10.0", "0.5", "0")}, {"ucentral.dat", kEarlier}},
         .kept = {"ucentral.dat"}},
        // READ failures, before any result file is touched.
        {.name = "EmptyParameters",
         .files = {{"dados.txt", ""}, {"saida.txt", kEarlier}},
         .exit_status = 1,
         .standard_error = read_stop("F6501", "end of file"),
         .kept = {"saida.txt"}},
        {.name = "RealForN",
         .files = {{"dados.txt", dados("21.0", "1.0", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = read_stop("F6101", "invalid character in integer value")},
        {.name = "LetterForRe",
         .files = {{"dados.txt", dados("5", "x", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = read_stop("F6103", "invalid character in real value")},
        {.name = "ReBeyondTheReals",
         .files = {{"dados.txt", dados("5", "1e400", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = read_stop("F6102", "real value out of range")},
        {.name = "ItmaxMissing",
         .files = {{"dados.txt", "5\n10.0\n0.5"}},
         .exit_status = 1,
         .standard_error = read_stop("F6501", "end of file")},
        // Stops before the iterations: dx = 1/0; 0/0 in the exact solution,
        // also when exp(Re) rounds to 1 exactly; exp of Re above about 709.78.
        {.name = "TwoVolumes",
         .files = {{"dados.txt", dados("2", "1.0", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = math_frame("M6103", "floating-point error: divide by zero")},
        {.name = "ZeroReynolds",
         .files = {{"dados.txt", dados("5", "0", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = kInvalid},
        {.name = "ReynoldsWhoseExpIsOne",
         .files = {{"dados.txt", dados("5", "1e-17", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = kInvalid},
        {.name = "ExpOverflow",
         .files = {{"dados.txt", dados("5", "710", "0.5", "10")}},
         .exit_status = 1,
         .standard_error = math_frame("M6203", "exp: OVERFLOW error")},
        // Stops in iteration 1: the source term's square past Re 354.89, and
        // (e^Re - 1)^2 for an Re in the window of uma; the history file keeps
        // what it held, or is created empty.
        {.name = "SourceTermOverflowInIteration1",
         .files = {{"dados.txt", dados("5", "400.0", "0.5", "1")}, {"ucentral.dat", kEarlier}},
         .exit_status = 1,
         .standard_error = kSquare,
         .kept = {"ucentral.dat"}},
        {.name = "SquareOfExpOverflowInIteration1",
         .files = {{"dados.txt", dados("50", "705", "0.5", "1")}},
         .exit_status = 1,
         .standard_error = kSquare,
         .history_records = 0},
        // Stops in iteration k >= 2, leaving k - 1 records: an invalid
        // operation (k = 2), the square of a face velocity (k = 2), hardware
        // overflows (k = 11 and k = 125, the second after the history has
        // passed through the unit's buffer several times), and the central
        // scheme on a grid far too coarse for its Re, blowing up (k = 44).
        {.name = "InvalidInIteration2",
         .files = {{"dados.txt", dados("7", "-10", "1e10", "300")}},
         .exit_status = 1,
         .standard_error = kInvalid,
         .history_records = 1},
        {.name = "SquareOverflowInIteration2",
         .files = {{"dados.txt", dados("10", "10", "1e200", "300")}, {"saida.txt", kEarlier}},
         .exit_status = 1,
         .standard_error = kSquare,
         .history_records = 1,
         .kept = {"saida.txt"}},
        {.name = "OverflowInIteration11",
         .files = {{"dados.txt", dados("4", "-10", "1e10", "300")}},
         .exit_status = 1,
         .standard_error = kOverflow,
         .history_records = 10},
        {.name = "OverflowInIteration125",
         .files = {{"dados.txt", dados("4", "-10", "5", "300")}},
         .exit_status = 1,
         .standard_error = kOverflow,
         .history_records = 124},
        {.name = "CentralSchemeBlowsUpInIteration44",
         .files = {{"dados.txt", dados("300", "-700", "1", "100")}},
         .exit_status = 1,
         .standard_error = kSquare,
         .history_records = 43},
        // The window of S: for Re from about 349 to 354.89 the numerator of
        // the source term of the last rows exceeds the largest double while
        // S does not (7 and 6 rows here; a grid of a few volumes has none).
        {.name = "SourceWindowRe352",
         .files = {{"dados.txt", dados("400", "352.0", "0.5", "30")}},
         .history_records = 30},
        {.name = "SourceWindowRe354_5",
         .files = {{"dados.txt", dados("200", "354.5", "1.0", "10")}},
         .history_records = 10},
        // The window of uma: for Re from about 703.23 to 709.78 its
        // denominator (e^Re - 1) Re exceeds the largest double while uma
        // does not; no iteration, which would stop.
        {.name = "MeanWindowRe705",
         .files = {{"dados.txt", dados("50", "705", "0.5", "0")}},
         .history_records = 0},
        {.name = "MeanWindowRe709_7",
         .files = {{"dados.txt", dados("400", "709.7", "0", "0")}},
         .history_records = 0},
        // exp underflows to zero, then to subnormal numbers, without a stop.
        {.name = "ExpUnderflowReMinus800",
         .files = {{"dados.txt", dados("5", "-800", "0.5", "10")}},
         .history_records = 10},
        {.name = "TinyVelocitiesReMinus700",
         .files = {{"dados.txt", dados("50", "-700", "0", "50")}},
         .history_records = 50},
    };
}

// splitmix64: the same sequence from the same seed everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // In [0, 1), a multiple of 2^-53.
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

std::string exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Ordinary runs: N from 3 to 400, Re in [-50, 50], beta in [0, 1], itmax
// from 0 to 300.
std::vector<Case> random_cases(int count) {
    Random random(20261212);
    std::vector<Case> cases;
    for (int i = 1; i <= count; ++i) {
        const int N = 3 + random.below(398);
        const double Re = -50.0 + 100.0 * random.unit();
        const double beta = random.unit();
        const int itmax = random.below(301);
        cases.push_back({.name = "Random" + std::to_string(i),
                         .files = {{"dados.txt", dados(std::to_string(N), exact(Re), exact(beta),
                                                       std::to_string(itmax))}},
                         .history_records = static_cast<std::size_t>(itmax)});
    }
    return cases;
}

std::vector<Case> all_cases() {
    std::vector<Case> cases = chosen_cases();
    for (Case& c : random_cases(30)) cases.push_back(std::move(c));
    return cases;
}

RunOutcome run_case(const Platform& platform, const Case& c) {
    TempDir work;
    TempDir tools;
    for (const auto& [name, bytes] : c.files) write_file(work / name, bytes);
    const ChildResult result = run_on(platform, work.path(), tools.path(), std::nullopt, false);
    return outcome_of(result, work.path(), tools.path());
}

class SameBytes : public ::testing::TestWithParam<Case> {};

TEST_P(SameBytes, OnEveryPlatform) {
    const Case& c = GetParam();
    const std::vector<Platform> builds = platforms();
    ASSERT_FALSE(builds.empty()) << "run through tools/test-platforms, which names the builds";

    const RunOutcome reference = run_case(builds.front(), c);
    EXPECT_EQ(reference.result.exit_status, c.exit_status);
    EXPECT_EQ(reference.result.standard_error, c.standard_error);
    EXPECT_EQ(reference.files.at("dados.txt"), c.files.at("dados.txt"));
    if (c.history_records) {
        ASSERT_EQ(reference.files.count("ucentral.dat"), 1u);
        EXPECT_EQ(records(reference.files.at("ucentral.dat")).size(), *c.history_records);
    }
    for (const std::string& name : c.kept) {
        EXPECT_EQ(reference.files.at(name), c.files.at(name)) << name;
    }

    for (std::size_t i = 1; i < builds.size(); ++i) {
        expect_same_outcome(reference, builds.front().name, run_case(builds[i], c), builds[i].name);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SameBytes, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
