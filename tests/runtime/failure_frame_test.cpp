/*
 * Checks the exact bytes write_failure_frame puts out for each failure kind, each call made in a
 * child process that must end normally with exactly those bytes as its output. Read, write, open
 * and close frames carry an F number and name the file in parentheses after the statement.
 * Allocation frames show neither statement nor file, and math frames show MATH under an M number.
 * Both of those leave out the file name they are given.
 */
#include "runtime/failure_frame.h"

#include <string>

#include <gtest/gtest.h>

#include "runtime/units.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

// One call's arguments and the frame it must produce: number, kind, file name and message go
// straight to write_failure_frame.
struct FrameCase {
    int number;
    FailureKind kind;
    const char* file_name;
    const char* message;
    const char* frame;
};

TEST(FailureFrame, BytesForEveryKind) {
    const FrameCase cases[] = {
        {6422, FailureKind::Close, "u.dat", "disk full",
         "\r\nrun-time error F6422: CLOSE(u.dat)\r\n- disk full\r\n"},
        {6421, FailureKind::Write, "saida.txt", "access denied",
         "\r\nrun-time error F6421: WRITE(saida.txt)\r\n- access denied\r\n"},
        {6416, FailureKind::Open, "nodir/x.txt", "file not found",
         "\r\nrun-time error F6416: OPEN(nodir/x.txt)\r\n- file not found\r\n"},
        {6501, FailureKind::Read, "dados.txt", "end of file",
         "\r\nrun-time error F6501: READ(dados.txt)\r\n- end of file\r\n"},
        {6101, FailureKind::Read, "dados.txt", "",
         "\r\nrun-time error F6101: READ(dados.txt)\r\n\r\n"},
        {6772, FailureKind::Allocation, "ignored", "not enough memory for array",
         "\r\nrun-time error F6772\r\n- not enough memory for array\r\n"},
        {6101, FailureKind::Math, "ignored", "floating-point error: invalid",
         "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
        {6203, FailureKind::Math, "", "exp: OVERFLOW error",
         "\r\nrun-time error M6203: MATH\r\n- exp: OVERFLOW error\r\n"},
        {412, FailureKind::Open, "a", "", "\r\nrun-time error F0412: OPEN(a)\r\n\r\n"},
    };
    // The empty-message rows show that an empty text leaves a bare CRLF line where the "- " line
    // would be. The 412 row shows the number padded to four digits, as F0412.
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_TRUE(ends_as([&] { write_failure_frame(c.number, c.kind, c.file_name, c.message); },
                            ended_normally(c.frame)));
    }
}

// A name of kMaxFileName characters must appear in full, with nothing cut from it.
TEST(FailureFrame, LongFileNameIsShownWhole) {
    const std::string name(kMaxFileName, 'f');
    EXPECT_TRUE(ends_as(
        [&] { write_failure_frame(6416, FailureKind::Open, name.c_str(), "file not found"); },
        ended_normally("\r\nrun-time error F6416: OPEN(" + name + ")\r\n- file not found\r\n")));
}

}  // namespace
