/*
 * Tests the list-directed reader by writing bytes to dados.txt in a fresh working directory,
 * connecting unit 5 to it and running READ statements in a child process. The child's standard
 * error then holds either the values read, integers in decimal and reals as the hex digits of
 * their bits, or the READ frame that stopped it. Table-driven cases cover whole four-value
 * parameter files, single values with their null and repeat forms, and statements of several
 * items. One test repeats the single-value table in this process, with a statement that reports
 * its fault instead of stopping.
 */
#include "runtime/list_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/arithmetic_mode.h"
#include "runtime/units.h"
#include "tests/support/expected_end.h"
#include "tests/support/failure_texts.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds the whole text a stopped READ leaves on standard error: the failure number after F, the
// file name of unit 5, then the shared failure text for that number, each part framed by CR LF.
std::string read_frame(int number) {
    return "\r\nrun-time error F" + std::to_string(number) + ": READ(dados.txt)\r\n- " +
           failure_text_of(FailureKind::Read, number) + "\r\n";
}

// What a child reports on standard error when its READs all succeed.
void report(const std::string& text) {
    // The loop is needed because write may take only part of the text; a return of zero or less
    // ends it at once, so the child's output is then only a prefix of the report.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(2, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string integer_text(std::int32_t value) { return std::to_string(value); }

std::string real_text(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(value));
    return text;
}

// `body` run in a child, with "dados.txt" holding `bytes` in a fresh working
// directory and unit 5 connected to it, ends as `expected`.
testing::AssertionResult reads_as(const std::string& bytes, const std::function<void()>& body,
                                  const ExpectedEnd& expected) {
    // dir and inside stay alive until ends_as returns, which runs the lambda before that, so the
    // child sees dados.txt in the current directory.
    TempDir dir;
    WorkingDirectory inside(dir.path());
    write_file(dir / "dados.txt", bytes);
    return ends_as(
        [&] {
            // 9 is the length of the name "dados.txt"; the unit is closed after the body, so only
            // a body that does not stop reaches close_unit.
            open_unit(5, "dados.txt", 9);
            body();
            close_unit(5);
        },
        expected);
}

// The READ failure's frame, or a normal end after the body reported `values`.
ExpectedEnd outcome(int failure, const std::string& values) {
    // A failing case expects the frame alone, with nothing before it, because the bodies report
    // only after all their READs have succeeded.
    if (failure != 0) return stop_with(read_frame(failure));
    return ended_normally(values);
}

// ---------------------------------------------------------------------------
// Whole parameter files read by four statements, N, Re, beta and itmax.

struct ParametersCase {
    // name labels a failing row in the test output; N, Re, beta and itmax are compared only when
    // failure is 0, so failing rows fill them with zeros.
    const char* name;
    std::string bytes;
    int failure;  // 0: the values below are read
    std::int32_t N;
    double Re;
    double beta;
    std::int32_t itmax;
};

// Joins the four values with single blanks, so the child's report and the row's expectation
// compare as one string.
std::string parameters_text(std::int32_t N, double Re, double beta, std::int32_t itmax) {
    return integer_text(N) + " " + real_text(Re) + " " + real_text(beta) + " " +
           integer_text(itmax);
}

using namespace std::string_literals;

// Each statement reads one item and leaves the rest of its record unread, so whatever follows the
// first value on a line (a second value, a remark, the rest of a repeat) is never seen. '0,5'
// reads 0 and drops ',5'. beta keeps the 0.0 the body starts it at when its record holds a null
// value, a slash or a repeated null. 16#C8 reads as 200. The UTF-16 rows use the s suffix so their
// zero bytes stay in the string.
const ParametersCase kParameterFiles[] = {
    {"CR LF", "21\r\n100.0\r\n0.5\r\n200\r\n", 0, 21, 100.0, 0.5, 200},
    {"LF only", "21\n100.0\n0.5\n200\n", 0, 21, 100.0, 0.5, 200},
    {"no final line end", "21\r\n100.0\r\n0.5\r\n200", 0, 21, 100.0, 0.5, 200},
    {"mixed line ends", "21\n100.0\r\n0.5\n200\r\n", 0, 21, 100.0, 0.5, 200},
    {"blank lines", "\r\n\r\n21\r\n\r\n100.0\r\n\n0.5\r\n\r\n\r\n200\r\n", 0, 21, 100.0, 0.5, 200},
    {"blank and tab lines", " \t \r\n21\r\n\t\r\n   100.0\r\n \r\n0.5\r\n\t\t\r\n  200\r\n", 0, 21,
     100.0, 0.5, 200},
    {"remarks", "21 N\r\n100.0\tRe\r\n0.5 beta (UDS 0, CDS 1)\r\n200 itmax, 'x' / 7\r\n", 0, 21,
     100.0, 0.5, 200},
    {"two values on a line", "21 100\r\n50.0\r\n0.5\r\n200\r\n", 0, 21, 50.0, 0.5, 200},
    {"value then comma", "21,22\r\n100.0,\r\n0.5/\r\n200\r\n", 0, 21, 100.0, 0.5, 200},
    {"decimal comma", "21\r\n100.0\r\n0,5\r\n200\r\n", 0, 21, 100.0, 0.0, 200},
    {"lone comma for beta", "21\r\n100.0\r\n,\r\n200\r\n", 0, 21, 100.0, 0.0, 200},
    {"blanks then comma for beta", "21\r\n100.0\r\n   ,0.7\r\n200\r\n", 0, 21, 100.0, 0.0, 200},
    {"slash for beta", "21\r\n100.0\r\n/ 0.7\r\n200\r\n", 0, 21, 100.0, 0.0, 200},
    {"repeat forms", "1*21\r\n2*100.0 7\r\n3*\r\n200\r\n", 0, 21, 100.0, 0.0, 200},
    {"itmax with an exponent", "21\r\n1.0+2\r\n5D-1\r\n2e2\r\n", 6101, 0, 0, 0, 0},
    {"exponent spellings", "21\r\n1.0+2\r\n5D-1\r\n200\r\n", 0, 21, 100.0, 0.5, 200},
    {"records after the fourth are never read", "21\r\n100\r\n.5\r\n200\r\n'(\r\nxyz", 0, 21,
     100.0, 0.5, 200},
    {"Ctrl-Z after the integers", "21\x1A\r\n100.0\r\n0.5\r\n200\x1A\r\n\x1A", 0, 21, 100.0, 0.5,
     200},
    {"Ctrl-Z after a real", "21\r\n100.0\x1A\r\n0.5\r\n200\r\n", 6103, 0, 0, 0, 0},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "21\r\n100.0\r\n0.5\r\n200\r\n", 6101, 0, 0, 0, 0},
    {"UTF-16 LE byte-order mark", "\xFF\xFE" "2\0" "1\0" "\r\0\n\0"s, 6101, 0, 0, 0, 0},
    {"UTF-16 BE byte-order mark", "\xFE\xFF" "\0" "2\0" "1\0\r\0\n"s, 6101, 0, 0, 0, 0},
    {"zero bytes", "", 6501, 0, 0, 0, 0},
    {"only blank lines", "\r\n \r\n\t\r\n", 6501, 0, 0, 0, 0},
    {"three values", "21\r\n100.0\r\n0.5\r\n", 6501, 0, 0, 0, 0},
    {"three values, no final line end", "21\r\n100.0\r\n0.5", 6501, 0, 0, 0, 0},
    {"three values then blank lines", "21\r\n100.0\r\n0.5\r\n\r\n  \r\n", 6501, 0, 0, 0, 0},
    {"N with a decimal point", "21.0\r\n100.0\r\n0.5\r\n200\r\n", 6101, 0, 0, 0, 0},
    {"N out of range", "2147483648\r\n100.0\r\n0.5\r\n200\r\n", 6100, 0, 0, 0, 0},
    {"Re out of range", "21\r\n1E400\r\n0.5\r\n200\r\n", 6102, 0, 0, 0, 0},
    {"Re not a number", "21\r\nRe=100\r\n0.5\r\n200\r\n", 6103, 0, 0, 0, 0},
    {"quoted N", "'21'\r\n100.0\r\n0.5\r\n200\r\n", 6504, 0, 0, 0, 0},
    {"parenthesised Re", "21\r\n(100.0,0.0)\r\n0.5\r\n200\r\n", 6504, 0, 0, 0, 0},
    {"itmax based", "21\r\n100.0\r\n0.5\r\n16#C8\r\n", 0, 21, 100.0, 0.5, 200},
};

TEST(ListReader, ReadsParameterFiles) {
    for (const ParametersCase& c : kParameterFiles) {
        EXPECT_TRUE(reads_as(
            c.bytes,
            [] {
                // All four items start at zero, so a null value for beta shows as 0.0 in the
                // report.
                std::int32_t N = 0;
                double Re = 0.0;
                double beta = 0.0;
                std::int32_t itmax = 0;
                // Four separate statements: each starts at the record after the one the previous
                // statement ended in.
                read_values(5, N);
                read_values(5, Re);
                read_values(5, beta);
                read_values(5, itmax);
                report(parameters_text(N, Re, beta, itmax));
            },
            outcome(c.failure, parameters_text(c.N, c.Re, c.beta, c.itmax))))
            << c.name;
    }
}

// ---------------------------------------------------------------------------
// One statement with one item, which starts at a value a null value keeps.

constexpr std::int32_t kIntegerBefore = 77;
// Neither starting value is one that any row reads, so a row that expects it back shows that a
// null value, a slash or a blank after a repeat count left the item untouched.
constexpr double kRealBefore = 7.5;

enum class Item { Integer, Real };

struct ValueCase {
    std::string bytes;
    Item item;
    // 0 for a successful read, otherwise the number in the READ frame; integer is compared only on
    // Integer rows and real only on Real rows.
    int failure;
    std::int32_t integer;  // the integer read, or the real's value below
    double real;
};

// '2,1E1' reads 2 and stops at the comma; '-' alone and a lone Ctrl-Z give integer 0, while '+'
// and '.' fail as reals. '3* 7' keeps 77, because the blank after the star makes the repeated
// value null. The value text holds 259 characters: 257 zeros and '21' read 21, 256 zeros and '2.5'
// read 2.5, but 258 zeros and '21' make 260 characters and fail with 6510.
const ValueCase kValues[] = {
    {"21\r\n", Item::Integer, 0, 21, 0},
    {"+21\r\n", Item::Integer, 0, 21, 0},
    {"021\r\n", Item::Integer, 0, 21, 0},
    {"  \t 21\r\n", Item::Integer, 0, 21, 0},
    {"21/\r\n", Item::Integer, 0, 21, 0},
    {"2,1E1\r\n", Item::Integer, 0, 2, 0},
    {"2147483647\r\n", Item::Integer, 0, 2147483647, 0},
    {"-2147483648\r\n", Item::Integer, 0, INT32_MIN, 0},
    {"-\r\n", Item::Integer, 0, 0, 0},
    {"16#1F\r\n", Item::Integer, 0, 31, 0},
    {"#1F\r\n", Item::Integer, 0, 31, 0},
    {"\x1A\r\n", Item::Integer, 0, 0, 0},
    {"21.0\r\n", Item::Integer, 6101, 0, 0},
    {"2.1E1\r\n", Item::Integer, 6101, 0, 0},
    {"7'\r\n", Item::Integer, 6101, 0, 0},
    {"%\r\n", Item::Integer, 6101, 0, 0},
    {"2147483648\r\n", Item::Integer, 6100, 0, 0},
    {"1#0\r\n", Item::Integer, 6303, 0, 0},
    {"16#1#2\r\n", Item::Integer, 6302, 0, 0},
    {"100\r\n", Item::Real, 0, 0, 100.0},
    {"100.0\r\n", Item::Real, 0, 0, 100.0},
    {"1E2\r\n", Item::Real, 0, 0, 100.0},
    {"1e+2\r\n", Item::Real, 0, 0, 100.0},
    {"1D2\r\n", Item::Real, 0, 0, 100.0},
    {"1.0+2\r\n", Item::Real, 0, 0, 100.0},
    {".1E3\r\n", Item::Real, 0, 0, 100.0},
    {"1.5-3\r\n", Item::Real, 0, 0, 0.0015},
    {"-0\r\n", Item::Real, 0, 0, -0.0},
    {"1E-400\r\n", Item::Real, 0, 0, 0.0},
    {"1.5Q3\r\n", Item::Real, 6103, 0, 0},
    {"1.5E\r\n", Item::Real, 6103, 0, 0},
    {".\r\n", Item::Real, 6103, 0, 0},
    {"+\r\n", Item::Real, 6103, 0, 0},
    {"1E400\r\n", Item::Real, 6102, 0, 0},
    // Null values keep the item.
    {",7\r\n", Item::Integer, 0, kIntegerBefore, 0},
    {"  ,7\r\n", Item::Integer, 0, kIntegerBefore, 0},
    {"/7\r\n", Item::Real, 0, 0, kRealBefore},
    // Repeat forms.
    {"3*7\r\n", Item::Integer, 0, 7, 0},
    {"3*2.5\r\n", Item::Real, 0, 0, 2.5},
    {"16#3*7\r\n", Item::Integer, 0, 7, 0},
    {"3* 7\r\n", Item::Integer, 0, kIntegerBefore, 0},
    {"3*,7\r\n", Item::Real, 0, 0, kRealBefore},
    {"0*7\r\n", Item::Integer, 6502, 0, 0},
    {"*7\r\n", Item::Integer, 6502, 0, 0},
    {"2*3*4\r\n", Item::Integer, 6503, 0, 0},
    {"1*2*3\r\n", Item::Real, 6503, 0, 0},
    {"-3*7\r\n", Item::Integer, 6101, 0, 0},  // a repeat count has no sign
    {"3.0*7\r\n", Item::Integer, 6101, 0, 0},
    {"99999999999*7\r\n", Item::Real, 6100, 0, 0},
    {"3*'7'\r\n", Item::Integer, 6504, 0, 0},
    // Quoted texts and parenthesised pairs, also over record ends.
    {"'7'\r\n", Item::Integer, 6504, 0, 0},
    {"\"7\"\r\n", Item::Real, 6504, 0, 0},
    {"(1.0,2.0)\r\n", Item::Real, 6504, 0, 0},
    {"(1.0,\r\n2.0)\r\n", Item::Real, 6504, 0, 0},
    {"'7\r\n", Item::Integer, 6501, 0, 0},
    // A Ctrl-Z ends an integer text, not a real one.
    {"21\x1A\r\n", Item::Integer, 0, 21, 0},
    {"21\x1A\r\n", Item::Real, 6103, 0, 0},
    // The value text area: 259 characters fit, a 260th is refused at once.
    {std::string(257, '0') + "21\r\n", Item::Integer, 0, 21, 0},
    {std::string(256, '0') + "2.5\r\n", Item::Real, 0, 0, 2.5},
    {std::string(258, '0') + "21\r\n", Item::Integer, 6510, 0, 0},
    {std::string(100000, '7'), Item::Real, 6510, 0, 0},
};

TEST(ListReader, ReadsOneValue) {
    for (const ValueCase& c : kValues) {
        const Item item = c.item;
        // The expectation uses the same text form the child reports, so real rows are compared bit
        // for bit.
        const std::string expected =
            c.item == Item::Integer ? integer_text(c.integer) : real_text(c.real);
        EXPECT_TRUE(reads_as(
            c.bytes,
            [item] {
                // Both items start at the before values, so rows with a null value expect those
                // values back.
                std::int32_t integer = kIntegerBefore;
                double real = kRealBefore;
                if (item == Item::Integer) read_values(5, integer);
                else read_values(5, real);
                report(item == Item::Integer ? integer_text(integer) : real_text(real));
            },
            outcome(c.failure, expected)))
            << c.bytes.substr(0, 40);
    }
}

// The same values in this process: a statement that reports its fault gives
// the number the stop would and leaves its item as it was.
TEST(ListReader, AReportingStatementKeepsTheFaultInPlaceOfTheStop) {
    for (const ValueCase& c : kValues) {
        TempDir dir;
        WorkingDirectory inside(dir.path());
        write_file(dir / "dados.txt", c.bytes);
        std::int32_t integer = kIntegerBefore;
        double real = kRealBefore;
        // This test runs in this process, so open_unit and close_unit pair up in each iteration
        // and unit 5 is free again for the next row.
        open_unit(5, "dados.txt", 9);
        std::optional<Failure> fault;
        {
            // OnFault::Report makes the statement keep its failure, read through fault() after
            // end(), instead of stopping the process. The block destroys the statement before
            // close_unit, after fault has been copied out.
            ReadStatement statement(5, OnFault::Report);
            if (c.item == Item::Integer) statement.get(integer);
            else statement.get(real);
            statement.end();
            fault = statement.fault();
        }
        close_unit(5);
        if (c.failure == 0) {
            EXPECT_FALSE(fault) << c.bytes.substr(0, 40);
            if (c.item == Item::Integer) EXPECT_EQ(integer, c.integer) << c.bytes.substr(0, 40);
            else EXPECT_EQ(real_text(real), real_text(c.real)) << c.bytes.substr(0, 40);
        } else {
            ASSERT_TRUE(fault) << c.bytes.substr(0, 40);
            EXPECT_EQ(failure_kind(*fault), FailureKind::Read) << c.bytes.substr(0, 40);
            EXPECT_EQ(failure_number(*fault), c.failure) << c.bytes.substr(0, 40);
            // A failed statement must leave both items at their starting values, including the one
            // its row never asked for.
            EXPECT_EQ(integer, kIntegerBefore);
            EXPECT_EQ(real_text(real), real_text(kRealBefore));
        }
    }
}

// ---------------------------------------------------------------------------
// Statements of several integer items, then a one-item statement that shows
// where the first one left the unit.

struct StatementCase {
    std::string bytes;
    std::vector<std::int32_t> items;  // as read; -1 is the value before
};

// Each statement ends at its last item's record end or at a slash, and the one-item READ that
// follows, expected to give 9, shows where the unit was left. A blank around a comma joins it into
// one separator ('1 , 3' gives 1 and 3); a blank line between records is skipped inside a
// statement; '5*7' fills two items and drops three copies; '1/ 2' ends at the slash, so the second
// item keeps -1 and 2 is never read.
const StatementCase kStatements[] = {
    {"1 2,3\r\n9\r\n", {1, 2, 3}},
    {"1,,3\r\n9\r\n", {1, -1, 3}},
    {"1 , 3\r\n9\r\n", {1, 3}},
    {"1 ,, 3\r\n9", {1, -1, 3}},
    {",5\r\n9\r\n", {-1, 5}},
    {"\t1\t2\t\r\n9\r\n", {1, 2}},
    {"1\r\n\r\n2\r\n9\r\n", {1, 2}},  // ended by its record end: nothing more skipped
    {"1\r\n2 \r\n9\r\n", {1, 2}},
    {"1\n2\n9\n", {1, 2}},
    {"3*7\r\n9\r\n", {7, 7, 7}},
    {"2*7 8\r\n9\r\n", {7, 7, 8}},
    {"2* 8\r\n9\r\n", {-1, -1, 8}},
    {"5*7\r\n9\r\n", {7, 7}},  // the rest of the repeat is dropped
    {"3*\r\n9\r\n", {-1}},
    {"1/ 2\r\n9\r\n", {1, -1}},
    {"1 /\r\n9\r\n", {1, -1}},
    {"2*4/\r\n9\r\n", {4, 4, -1}},
};

TEST(ListReader, SeparatesValuesOfOneStatement) {
    for (const StatementCase& c : kStatements) {
        // count is captured because the items vector is built inside the child, one per expected
        // item, each starting at -1.
        const std::size_t count = c.items.size();
        std::string expected;
        for (std::int32_t item : c.items) expected += integer_text(item) + " ";

        EXPECT_TRUE(reads_as(
            c.bytes,
            [count] {
                std::vector<std::int32_t> items(count, -1);
                ReadStatement statement(5);
                // One statement gets every item in order, and end() finishes it before the next
                // READ.
                for (std::int32_t& item : items) statement.get(item);
                statement.end();
                std::int32_t next = -1;
                read_values(5, next);
                std::string text;
                for (std::int32_t item : items) text += integer_text(item) + " ";
                report(text + "then " + integer_text(next));
            },
            outcome(0, expected + "then 9")))
            << c.bytes;
    }
}

// The reader takes the end of the file on the next READ once the last
// record, without its line end, has been read.
TEST(ListReader, EndOfFileAfterLastRecordWithoutLineEnd) {
    // "5 6" has no line end: the first READ takes 5 and leaves 6 unread, and the second meets the
    // end of the file. So standard error holds the reported 5 followed directly by the 6501 frame.
    EXPECT_TRUE(reads_as(
        "5 6",
        [] {
            std::int32_t item = 0;
            read_values(5, item);
            report(integer_text(item));
            read_values(5, item);
        },
        stop_with(std::string("5").append(read_frame(6501)))));
}

// Reading happens with the arithmetic stopping as in a run (with the traps
// armed, in that mode): the conversions at the ends of the range must not
// raise any floating-point condition.
TEST(ListReader, ReadsExtremeRealsWithTheArithmeticStopping) {
    // One value per record: DBL_MAX, the smallest subnormal, a value below it that rounds to zero,
    // and the largest subnormal. start_up_floating_point comes first, so any floating-point
    // condition raised during conversion would stop the child. Their bits are 7FEFFFFFFFFFFFFF,
    // 0000000000000001, 0000000000000000 and 000FFFFFFFFFFFFF.
    EXPECT_TRUE(reads_as(
        "1.7976931348623157e308\r\n4.9406564584124654e-324\r\n1E-400\r\n2."
        "2250738585072011e-308\r\n",
        [] {
            start_up_floating_point();
            std::string text;
            for (int i = 0; i < 4; ++i) {
                double item = 0.0;
                read_values(5, item);
                text += real_text(item) + " ";
            }
            report(text);
        },
        ended_normally("7FEFFFFFFFFFFFFF 0000000000000001 0000000000000000 000FFFFFFFFFFFFF ")));
}

}  // namespace
