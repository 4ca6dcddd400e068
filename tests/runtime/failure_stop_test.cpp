/*
 * Tests the two ways a run ends. failure_stop writes its failure's frame and ends with status 1;
 * normal_end ends with status 0 and nothing on standard error. Both close the connected units in
 * number order, writing out their buffered records. A close that fails writes its own frame after
 * any earlier one and abandons the units after it. Each case runs in a child process, inside a
 * temporary directory when files are involved, and the files left there are compared once the
 * child has ended.
 */
#include "runtime/failure_stop.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "runtime/units.h"
#include "tests/runtime/child_check.h"
#include "tests/support/expected_end.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

// The unit is opened by name, so the name resolves against the working directory the child has
// set.
void open_named(int unit, const std::string& name) { open_unit(unit, name); }

// The three calls must come in this order. The records in the expected files end in CRLF, as
// "record 1\r\n" shows.
void write_record(int unit, const std::string& record) {
    unit_begin_write(unit);
    unit_write(unit, record.data(), record.size());
    unit_end_record(unit);
}

struct StopCase {
    Failure failure;
    const char* file_name;
    const char* frame;
};

// Each entry's letter, number, statement and text; a file name only where the
// statement has a unit.
TEST(FailureStop, FramesOfTheTable) {
    // Every entry passes a file name, but the allocation and math frames show none, which the
    // "ignored" and empty names check.
    const StopCase cases[] = {
        {Failure::CloseDiskFull, "u.dat", "\r\nrun-time error F6422: CLOSE(u.dat)\r\n- disk full\r\n"},
        {Failure::OpenNotFound, "nodir/x.txt",
         "\r\nrun-time error F6416: OPEN(nodir/x.txt)\r\n- file not found\r\n"},
        {Failure::ReadEndOfFile, "dados.txt",
         "\r\nrun-time error F6501: READ(dados.txt)\r\n- end of file\r\n"},
        {Failure::ReadIntegerCharacter, "dados.txt",
         "\r\nrun-time error F6101: READ(dados.txt)\r\n- invalid character in integer value\r\n"},
        {Failure::AllocationFailed, "ignored",
         "\r\nrun-time error F6772\r\n- not enough memory for array\r\n"},
        {Failure::MathInvalid, "ignored",
         "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
        {Failure::MathDivideByZero, "",
         "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n"},
        {Failure::MathPowerOverflow, "", "\r\nrun-time error M6203: MATH\r\n- **: OVERFLOW error\r\n"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_TRUE(ends_as([&] { failure_stop(c.failure, c.file_name); }, stop_with(c.frame)));
    }
}

// With standard error closed the frame has nowhere to go, so the expected output is empty, yet the
// run must still end as a failure stop.
TEST(FailureStop, ClosedStandardErrorStillEndsWithStatus1) {
    EXPECT_TRUE(ends_as(
        [] {
            ::close(STDERR_FILENO);
            failure_stop(Failure::ReadEndOfFile, "dados.txt");
        },
        stop_with("")));
}

// Units 8 and 7 hold their records only in buffers when the stop comes, and the expected file
// contents show both written out. Unit 5 was only read, so its file must keep its bytes unchanged.
TEST(FailureStop, TerminationWritesOutEveryConnectedUnit) {
    TempDir directory;
    write_file(directory / "dados.txt", "kept\r\n");
    EXPECT_TRUE(ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            open_named(8, "ucentral.dat");
            write_record(8, "record 1");
            write_record(8, "record 2");
            open_named(7, "u.dat");
            write_record(7, "profile");
            open_named(5, "dados.txt");  // read, never written: stays as it was
            CHILD_CHECK(unit_next_byte(5) == 'k');
            // Before termination starts, ending() is false; step_that_stops checks that it is true
            // while termination runs.
            CHILD_CHECK(!ending());
            failure_stop(Failure::MathDivideByZero);
        },
        stop_with("\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n")
            .leaving({{directory / "ucentral.dat", "record 1\r\nrecord 2\r\n"},
                      {directory / "u.dat", "profile\r\n"},
                      {directory / "dados.txt", "kept\r\n"}})));
}

// Units close in number order: 2 before the full device on 3, 4 after it.
void connect_around_full_device() {
    open_named(2, "before.txt");
    write_record(2, "before");
    // Writes to /dev/full are refused, so unit 3 fails as it closes. Unit 2 has been written out
    // by then, and unit 4 is left empty because the units after the failure are abandoned.
    open_named(3, "/dev/full");
    write_record(3, "lost");
    open_named(4, "after.txt");
    write_record(4, "after");
}

// The expected output holds the READ frame first and the CLOSE frame after it, so the stop's own
// frame is written before the units are closed.
TEST(FailureStop, FailureWhileClosingIsReportedAndTheRestAbandoned) {
    TempDir directory;
    EXPECT_TRUE(ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            connect_around_full_device();
            failure_stop(Failure::ReadEndOfFile, "dados.txt");
        },
        stop_with("\r\nrun-time error F6501: READ(dados.txt)\r\n- end of file\r\n"
                  "\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- disk full\r\n")
            .leaving({{directory / "before.txt", "before\r\n"}, {directory / "after.txt", ""}})));
}

// A stop raised all the same while the termination processing runs writes its
// frame and ends the process there: no second termination.
int termination_steps = 0;
// Registered through at_termination, this step runs during termination. The counter shows it runs
// once: its own stop must end the process without running termination a second time.
void step_that_stops() {
    ++termination_steps;
    CHILD_CHECK(ending());
    CHILD_CHECK(termination_steps == 1);
    failure_stop(Failure::MathOverflow);
}

TEST(FailureStop, StopWhileEndingEndsAtOnce) {
    // With normal true, normal_end runs the step, and its overflow frame is the only output; the
    // failure_stop after it is never reached. With normal false, the allocation frame is written
    // first, then termination runs the step, so both frames appear in that order.
    for (const bool normal : {true, false}) {
        SCOPED_TRACE(normal ? "normal end" : "failure stop");
        EXPECT_TRUE(ends_as(
            [&] {
                at_termination(step_that_stops);
                if (normal) normal_end();
                failure_stop(Failure::AllocationFailed);
            },
            stop_with(
                std::string(
                    normal ? "" : "\r\nrun-time error F6772\r\n- not enough memory for array\r\n") +
                "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n")));
    }
}

// Unit 8's single record must be written out by normal_end, with status 0 and an empty standard
// error.
TEST(NormalEnd, Status0AndNothingOnStandardError) {
    TempDir directory;
    EXPECT_TRUE(ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            open_named(8, "ucentral.dat");
            write_record(8, "last");
            normal_end();
        },
        ended_normally().leaving({{directory / "ucentral.dat", "last\r\n"}})));
}

// Records lost at the end are a failure, not a normal end.
TEST(NormalEnd, FailureWhileClosingEndsWithStatus1) {
    // The same refused close turns normal_end into a failure: the CLOSE frame is written, and the
    // files are left just as after a failure stop.
    TempDir directory;
    EXPECT_TRUE(ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            connect_around_full_device();
            normal_end();
        },
        stop_with("\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- disk full\r\n")
            .leaving({{directory / "before.txt", "before\r\n"}, {directory / "after.txt", ""}})));
}

}  // namespace
