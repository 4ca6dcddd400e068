/*
 * Runs resultados on a hand-built ProblemState under ends_as, inside a temporary working
 * directory, with COMSPEC pointing at a shell stub that logs each command. saida.txt and u.dat are
 * compared byte for byte, and every line must end in CR LF with no blank before it. Longer files
 * already on disk must be cut, and the three commands must run in order after both files are
 * complete. When an overflowing computed item stops the run, only the records before it reach the
 * files, and no command runs.
 */
#include "reports/resultados.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/arithmetic_mode.h"
#include "tests/support/expected_end.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/worked_example.h"

namespace {

// N = 5, Re = 10, beta = 0.5, itmax = 100, with exact binary values chosen
// for rows 2 to 4, and fictitious-volume velocities that must not be shown.
ProblemState worked_example() {
    ProblemState s;
    s.N = 5;
    s.Re = 10.0;
    s.beta = 0.5;
    s.itmax = 100;
    s.dx = 1.0 / 3.0;
    // Every array is built with size 5 and indexed from 1 to N.
    for (RealArray* a : {&s.x, &s.u, &s.ua, &s.aw, &s.ae, &s.ap, &s.bp}) *a = RealArray(5);
    for (std::int32_t i = 2; i <= 4; ++i) {
        // Gives x = 1/6, 1/2 and 5/6, the positions in the report's rows 2 to 4.
        s.x(i) = (i - 1.5) / 3.0;
        s.aw(i) = 1.5;
        s.ae(i) = 0.25 * i;
        s.ap(i) = 2.0;
        s.bp(i) = -0.125;
    }
    s.x(1) = 0.0;
    s.x(5) = 1.0;
    // u(1) and u(5) do not appear in the report, which shows 0 and 1 for volumes 1 and 5.
    s.u(1) = -0.25;
    s.u(2) = 0.25;
    s.u(3) = 0.5;
    s.u(4) = 0.75;
    s.u(5) = 1.25;
    // ua - u gives the error column: 0.375 - 0.25 = 0.125 for volume 2, and -0.125 for volume 4.
    s.ua(2) = 0.375;
    s.ua(3) = 0.5;
    s.ua(4) = 0.625;
    s.aw(1) = 0.0;
    s.ae(1) = -1.0;
    s.ap(1) = 1.0;
    s.bp(1) = 0.0;
    // Row 5 of the coefficient table shows exactly these four values: -1, 0, 1, 2.
    s.aw(5) = -1.0;
    s.ae(5) = 0.0;
    s.ap(5) = 1.0;
    s.bp(5) = 2.0;
    s.um = 0.5;
    // uma - um = 0.0625, the report's mean-velocity error.
    s.uma = 0.5625;
    // The report shows 0.375 and 0.375 / 3 = 0.125, a division by N - 2.
    s.L1 = 0.375;
    return s;
}

std::string lines(const std::vector<std::string>& records) {
    std::string bytes;
    // Every record, the last included, ends in CR LF.
    for (const std::string& r : records) bytes += r + "\r\n";
    return bytes;
}

// The worked example's heading, then the rows of this hand-made state.
const std::vector<std::string> kReport = [] {
    // kWorkedExampleStart holds the heading records; the rows of this state and the closing
    // sections follow.
    std::vector<std::string> report = kWorkedExampleStart;
    report.insert(report.end(), {
    "         2    1.500000000000000E+00    5.000000000000000E-01    2.000000000000000E+00   -1.250000000000000E-01",
    "         3    1.500000000000000E+00    7.500000000000000E-01    2.000000000000000E+00   -1.250000000000000E-01",
    "         4    1.500000000000000E+00    1.000000000000000E+00    2.000000000000000E+00   -1.250000000000000E-01",
    "         5   -1.000000000000000E+00    0.000000000000000E+00    1.000000000000000E+00    2.000000000000000E+00",
    "",
    "",
    "Solu\xE7\xF5"
    "es num\xE9ricas",
    "",
    "    Volume     Posi\xE7\xE3o [m]        Vel. num\xE9rica [m/s]      Vel. anal\xEDtica [m/s]     Erro num\xE9rico [m/s]",
    "         1     0.000000000E+00    0.000000000000000E+00    0.000000000000000E+00    0.000000000000000E+00",
    "         2     1.666666667E-01    2.500000000000000E-01    3.750000000000000E-01    1.250000000000000E-01",
    "         3     5.000000000E-01    5.000000000000000E-01    5.000000000000000E-01    0.000000000000000E+00",
    "         4     8.333333333E-01    7.500000000000000E-01    6.250000000000000E-01   -1.250000000000000E-01",
    "         5     1.000000000E+00    1.000000000000000E+00    1.000000000000000E+00    0.000000000000000E+00",
    "",
    "",
    "Velocidade m\xE9"
    "dia num\xE9rica  [m/s]:          5.000000000000000E-01",
    "Velocidade m\xE9"
    "dia anal\xEDtica [m/s]:          5.625000000000000E-01",
    "Erro num\xE9rico para a velocidade m\xE9"
    "dia:     6.250000000000000E-02",
    "",
    "",
    "Norma L1:         3.750000000000000E-01",
    "Norma L1 / N:     1.250000000000000E-01",  // L1 / (N - 2), not L1 / N
});
    return report;
}();

const std::vector<std::string> kProfile = {
    "     0.000000000E+00    0.000000000000000E+00    0.000000000000000E+00",
    "     1.666666667E-01    2.500000000000000E-01    3.750000000000000E-01",
    "     5.000000000E-01    5.000000000000000E-01    5.000000000000000E-01",
    "     8.333333333E-01    7.500000000000000E-01    6.250000000000000E-01",
    "     1.000000000E+00    1.000000000000000E+00    1.000000000000000E+00",
};

// Logs each command line and the report's size at that moment, so the log
// shows whether the files were complete when the command started.
const char kStub[] =
    "#!/bin/sh\n"
    "printf '%s|%s|' \"$1\" \"$2\" >> commands.log\n"
    "wc -c < saida.txt | tr -d ' \\n' >> commands.log\n"
    "printf '|' >> commands.log\n"
    "wc -c < u.dat | tr -d ' \\n' >> commands.log\n"
    "printf '\\n' >> commands.log\n";

// The logging interpreter in `dir`, by its path.
std::string install_stub(const TempDir& dir) {
    const std::string stub = dir / "interpreter.sh";
    write_file(stub, kStub);
    // The stub must be executable for COMSPEC to run it.
    chmod(stub.c_str(), 0755);
    return stub;
}

class Resultados : public ::testing::Test {
protected:
    void run_resultados() {
        // Entering the directory makes the relative file names resultados uses land in dir_.
        WorkingDirectory here(dir_.path());
        const std::string stub = install_stub(dir_);
        EXPECT_TRUE(ends_as(
            [&] {
                // Set inside the lambda so the variable applies where resultados runs under
                // ends_as.
                setenv("COMSPEC", stub.c_str(), 1);
                resultados(worked_example());
            },
            ended_normally()));
    }

    // Each test gets its own directory, so files never carry over between tests.
    TempDir dir_;
};

TEST_F(Resultados, WorkedExampleGivesTheReportAndProfileByteForByte) {
    run_resultados();
    const std::string report = read_file(dir_ / "saida.txt").value();
    const std::string profile = read_file(dir_ / "u.dat").value();
    // 39 records: the heading plus the coefficient rows, then five solution rows and the closing
    // sections.
    EXPECT_EQ(kReport.size(), 2u * 5 + 29);
    EXPECT_EQ(kProfile.size(), 5u);
    EXPECT_EQ(report, lines(kReport));
    EXPECT_EQ(profile, lines(kProfile));
}

TEST_F(Resultados, NoLineEndsInABlankAndEveryOneInCrLf) {
    run_resultados();
    for (const char* name : {"saida.txt", "u.dat"}) {
        const std::string bytes = read_file(dir_ / name).value();
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
            ASSERT_GE(at, 1u);
            EXPECT_EQ(bytes[at - 1], '\r') << name << " at " << at;
            // At index 1 only the CR precedes the LF, so there is no earlier byte to check for a
            // blank.
            if (at >= 2) {
                EXPECT_NE(bytes[at - 2], ' ') << name << " at " << at;
            }
        }
    }
}

TEST_F(Resultados, AnExistingLongerReportIsCutToTheNewOne) {
    // Both files start longer than the new output, so a write that does not truncate would leave
    // stray bytes.
    write_file(dir_ / "saida.txt", std::string(20000, 'Z'));
    write_file(dir_ / "u.dat", std::string(3000, 'Y') + "\r\n");
    run_resultados();
    EXPECT_EQ(read_file(dir_ / "saida.txt").value(), lines(kReport));
    EXPECT_EQ(read_file(dir_ / "u.dat").value(), lines(kProfile));
}

TEST_F(Resultados, TheCommandsRunInOrderAfterBothFilesAreClosed) {
    run_resultados();
    // Each log line ends with the sizes the two files have when the command starts. Final sizes on
    // every line show both files were complete before the first command.
    const std::string sizes =
        std::to_string(lines(kReport).size()) + "|" + std::to_string(lines(kProfile).size());
    EXPECT_EQ(read_file(dir_ / "commands.log").value(),
              "/c|wgnuplot ucentral.gnu|" + sizes + "\n" +
              "/c|wgnuplot u.gnu|" + sizes + "\n" +
              "/c|notepad saida.txt|" + sizes + "\n");
}

// A computed item that fails stops the run at its statement: the records
// written before it reach their files, and no command runs.
TEST_F(Resultados, AFailingComputedItemStopsWithTheRecordsBeforeIt) {
    // report_records counts the CR LF pairs written; unchanged counts how many of them match
    // kReport's first records.
    struct StopCase {
        const char* what;
        void (*change)(ProblemState&);
        std::size_t report_records;   // first records of the report written
        std::size_t unchanged;        // of which the same as the worked example's
        std::size_t profile_records;  // first records of the profile written
    };
    const StopCase cases[] = {
        // The error column of volume 3: its row and its profile line are not written.
        {"ua(3) - u(3)",
         [](ProblemState& s) {
             // 1e308 - (-1e308) is 2e308, beyond the largest double, so computing volume 3's error
             // overflows.
             s.ua(3) = 1e308;
             s.u(3) = -1e308;
         },
         20 + 5 + 2, 20 + 5 + 2, 2},
        {"uma - um",
         [](ProblemState& s) {
             // Only the mean-velocity error overflows. The two mean lines are written with the
             // changed values, so only the 32 records before them match, and the profile is
             // complete.
             s.uma = 1e308;
             s.um = -1e308;
         },
         21 + 2 * 5 + 3, 21 + 2 * 5 + 1, 5},
    };
    for (const StopCase& c : cases) {
        TempDir dir;
        WorkingDirectory here(dir.path());
        const std::string stub = install_stub(dir);
        EXPECT_TRUE(ends_as(
            [&] {
                setenv("COMSPEC", stub.c_str(), 1);
                // Called before the state is built, so the overflow ends the run with the M6104
                // stop expected below.
                start_up_floating_point();
                ProblemState s = worked_example();
                c.change(s);
                resultados(s);
            },
            stop_with("\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n")))
            << c.what;
        const std::string report = read_file(dir / "saida.txt").value();
        std::size_t count = 0;
        for (std::size_t at = report.find("\r\n"); at != std::string::npos;
             at = report.find("\r\n", at + 2)) {
            ++count;
        }
        EXPECT_EQ(count, c.report_records) << c.what;
        const std::string unchanged = lines({kReport.begin(), kReport.begin() + c.unchanged});
        EXPECT_EQ(report.substr(0, unchanged.size()), unchanged) << c.what;
        EXPECT_EQ(read_file(dir / "u.dat").value(),
                  lines({kProfile.begin(), kProfile.begin() + c.profile_records}))
            << c.what;
        // No log file means no command ran.
        EXPECT_FALSE(read_file(dir / "commands.log").has_value()) << c.what;
    }
}

}  // namespace
