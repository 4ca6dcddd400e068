/*
 * Table-driven test of integer_from_text, which reads a 32-bit integer from a text of given
 * length. The text may be signed and may be written as base#digits; otherwise the function names a
 * read failure instead of giving a value. Each case holds the expected value or failure number. On
 * failure the output variable must keep the value it held before the call. The length is passed
 * explicitly, so bytes after an embedded NUL still reach the function.
 */
#include "runtime/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// failure is the expected failure number, and 0 means the text must convert.
struct Case {
    std::string text;
    std::int32_t value;  // expected when failure is 0
    int failure;
};

// Stored in the output before each call. A failing call must leave it there, so a partly written
// value is caught.
constexpr std::int32_t kUnchanged = 12345;

// Based digits fill all 32 bits and wrap into the signed range: 16#FFFFFFFF gives -1 and
// 16#80000000 gives INT32_MIN. A decimal text reaches the minimum only as exactly -2147483648. An
// empty or 0 base reads as base 16, and a lone sign gives 0. Bases 1 and 37 and an overlong base
// expect 6303, and a second number sign expects 6302.
const Case kCases[] = {
    {"21", 21, 0},
    {"+21", 21, 0},
    {"021", 21, 0},
    {"-21", -21, 0},
    {"0", 0, 0},
    {"-0", 0, 0},
    {"2147483647", 2147483647, 0},
    {"-2147483648", INT32_MIN, 0},
    {"+2147483647", 2147483647, 0},
    {"0000000000000000000000000000000000002147483647", 2147483647, 0},
    {"-", 0, 0},
    {"+", 0, 0},
    // Decimal range.
    {"2147483648", 0, 6100},
    {"-2147483649", 0, 6100},
    {"+2147483648", 0, 6100},
    {"-02147483648", 0, 6100},  // only the exact text gets the minimum
    {"99999999999999999999999999999999999999", 0, 6100},
    // Characters an integer does not allow.
    {"21.0", 0, 6101},
    {"2.1E1", 0, 6101},
    {"21e0", 0, 6101},
    {"2-1", 0, 6101},
    {"+-1", 0, 6101},
    {"1+", 0, 6101},
    {"A", 0, 6101},
    {"\xC3\xA9", 0, 6101},
    {"\xEF\xBB\xBF" "21", 0, 6101},
    {"1 2", 0, 6101},
    // Based integers.
    {"16#1F", 31, 0},
    {"#1F", 31, 0},
    {"0#1f", 31, 0},
    {"-#1F", -31, 0},
    {"2#101", 5, 0},
    {"36#Zz", 35 * 36 + 35, 0},
    {"8#17777777777", 2147483647, 0},
    {"16#FFFFFFFF", -1, 0},
    {"16#80000000", INT32_MIN, 0},
    {"-16#80000000", INT32_MIN, 0},
    {"-16#1", -1, 0},
    {"2#11111111111111111111111111111111", -1, 0},
    {"10#2147483647", 2147483647, 0},
    {"16#100000000", 0, 6100},
    {"10#2147483648", 0, 6100},
    {"-10#2147483648", 0, 6100},
    {"36#ZZZZZZZ", 0, 6100},
    {"1#0", 0, 6303},
    {"37#1", 0, 6303},
    {"99999999999999999999#1", 0, 6303},
    {"2#2", 0, 6101},
    {"17#H", 0, 6101},
    {"16#G", 0, 6101},
    {"16#1.5", 0, 6101},
    {"16#1#2", 0, 6302},
    {"##", 0, 6302},
    // The first syntax failure met from the left wins over range.
    {"99999999999x", 0, 6101},
    {"16#FFFFFFFFFFFG", 0, 6101},
    {"16#FFFFFFFFF#1", 0, 6302},
    {"1#1#1", 0, 6303},
    {"1A#5", 0, 6101},
    // NUL ends the text, Ctrl-Z too before any number sign.
    {std::string("21\0xyz", 6), 21, 0},
    {std::string("99999999999\0", 12), 0, 6100},
    {"21\x1A" "abc", 21, 0},
    {"\x1A", 0, 0},
    {"16#1\x1A", 0, 6101},
    {std::string("16#1F\0G", 7), 31, 0},
    {std::string("-2147483648\0", 12), INT32_MIN, 0},
};

// Each text is checked for three things: the failure number, with no failure counted as 0; a Read
// kind for any failure; and the output value.
TEST(IntegerText, ConvertsOrNamesTheFailure) {
    for (const Case& c : kCases) {
        std::int32_t value = kUnchanged;
        // data() with size() keeps embedded NUL and Ctrl-Z bytes in the text handed over.
        const std::optional<Failure> failure = integer_from_text(c.text.data(), c.text.size(), value);
        EXPECT_EQ(failure ? failure_number(*failure) : 0, c.failure) << "text: " << c.text;
        if (failure) {
            EXPECT_EQ(failure_kind(*failure), FailureKind::Read) << "text: " << c.text;
        }
        EXPECT_EQ(value, c.failure == 0 ? c.value : kUnchanged) << "text: " << c.text;
    }
}

}  // namespace
