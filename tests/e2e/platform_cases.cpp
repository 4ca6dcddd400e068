#include "tests/e2e/platform_cases.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "tests/e2e/burgers_run.h"
#include "tests/support/files.h"

namespace {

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
std::vector<PlatformCase> chosen_cases() {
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
std::vector<PlatformCase> random_cases(int count) {
    Random random(20261212);
    std::vector<PlatformCase> cases;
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

}  // namespace

std::vector<PlatformCase> platform_cases() {
    std::vector<PlatformCase> cases = chosen_cases();
    for (PlatformCase& c : random_cases(30)) cases.push_back(std::move(c));
    return cases;
}
