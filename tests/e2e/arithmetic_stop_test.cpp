// Whole runs that stop in their arithmetic during the iterations: the frame,
// the status and every file left behind. A stop during iteration k leaves in
// the history file the k - 1 records that a run of k - 1 iterations writes,
// and the report and the profile as they were before the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/burgers_run.h"

namespace {

const std::string kEarlier = "earlier content\r\n";

struct StopRun {
    friend void PrintTo(const StopRun& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* N;
    const char* Re;
    const char* beta;
    int itmax;
    std::string frame;
    int finished;  // iterations completed before the stop: k - 1
};

std::string parameters(const StopRun& c, int itmax) {
    return std::string(c.N) + "\r\n" + c.Re + "\r\n" + c.beta + "\r\n" + std::to_string(itmax) +
           "\r\n";
}

class ArithmeticStop : public ::testing::TestWithParam<StopRun> {};

TEST_P(ArithmeticStop, FrameStatusAndFilesLeftBehind) {
    const StopRun& c = GetParam();
    BurgersRun run;
    for (const char* name : {"saida.txt", "u.dat", "ucentral.dat"}) run.write(name, kEarlier);
    const ChildResult result = run.run_with_parameters(parameters(c, c.itmax));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, c.frame);
    EXPECT_EQ(run.read("saida.txt"), kEarlier);
    EXPECT_EQ(run.read("u.dat"), kEarlier);
    EXPECT_EQ(run.commands(), std::vector<std::string>{"/c notepad dados.txt"});
    if (c.finished == 0) {
        EXPECT_EQ(run.read("ucentral.dat"), kEarlier);  // never written to, never cut
        return;
    }
    BurgersRun shorter;
    ASSERT_EQ(shorter.run_with_parameters(parameters(c, c.finished)).exit_status, 0);
    const std::string history = shorter.read("ucentral.dat").value();
    EXPECT_EQ(records(history).size(), static_cast<std::size_t>(c.finished));
    EXPECT_EQ(run.read("ucentral.dat"), history);
}

const std::string kOverflow = math_frame("M6104", "floating-point error: overflow");

INSTANTIATE_TEST_SUITE_P(
    Iterations, ArithmeticStop,
    ::testing::Values(
        // beta Re dx (2 u(2)^2 - ...) overflows in bp of the first assembly.
        StopRun{"CoefficientInTheFirstIteration", "3", "300", "1.7e308", 5, kOverflow, 0},
        StopRun{"VelocitySquaredInTheSecondIteration", "3", "1", "1e308", 3,
                math_frame("M6203", "**: OVERFLOW error"), 1},
        StopRun{"VelocitySquaredInTheThirdIteration", "5", "10", "1e100", 50,
                math_frame("M6203", "**: OVERFLOW error"), 2},
        StopRun{"ZeroDenominatorInTheFourthIteration", "12", "-10", "1e20", 40,
                math_frame("M6103", "floating-point error: divide by zero"), 3},
        StopRun{"OverflowInTheSixthIteration", "5", "10", "1e20", 40, kOverflow, 5},
        StopRun{"OverflowInTheSeventhIteration", "4", "300", "1e20", 40, kOverflow, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
