/*
 * Runs a table of texts through integer_from_text and checks both the outcome it names and the
 * 32-bit value it leaves behind. The table fixes the accepted syntax: an optional sign, then
 * decimal digits or a base, a number sign and digits in that base, where an empty or zero base
 * acts as 16. Based digits form a 32-bit pattern, so 16#FFFFFFFF reads as -1. A NUL ends the text,
 * and so does Ctrl-Z when it comes before any number sign. The first syntax failure met from the
 * left takes precedence over a range failure.
 */
#include "decimal/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr TextOutcome kConverted = TextOutcome::Converted;
constexpr TextOutcome kOutOfRange = TextOutcome::OutOfRange;
constexpr TextOutcome kInvalid = TextOutcome::InvalidCharacter;
constexpr TextOutcome kSecondSign = TextOutcome::SecondNumberSign;
constexpr TextOutcome kBadBase = TextOutcome::BaseOutOfRange;

struct Case {
    std::string text;
    std::int32_t value;  // expected when converted
    TextOutcome outcome;
};

// This sentinel shows whether the output was written, since it must stay untouched unless the
// outcome is Converted.
constexpr std::int32_t kUnchanged = 12345;

// value matters only for converted rows; failing rows carry 0 there, which the test never reads.
const Case kCases[] = {
    {"21", 21, kConverted},
    {"+21", 21, kConverted},
    {"021", 21, kConverted},
    {"-21", -21, kConverted},
    {"0", 0, kConverted},
    {"-0", 0, kConverted},
    {"2147483647", 2147483647, kConverted},
    {"-2147483648", INT32_MIN, kConverted},
    {"+2147483647", 2147483647, kConverted},
    {"0000000000000000000000000000000000002147483647", 2147483647, kConverted},
    {"-", 0, kConverted},
    {"+", 0, kConverted},
    // Decimal range.
    {"2147483648", 0, kOutOfRange},
    {"-2147483649", 0, kOutOfRange},
    {"+2147483648", 0, kOutOfRange},
    {"-02147483648", 0, kOutOfRange},  // only the exact text gets the minimum
    {"99999999999999999999999999999999999999", 0, kOutOfRange},
    // Characters an integer does not allow.
    {"21.0", 0, kInvalid},
    {"2.1E1", 0, kInvalid},
    {"21e0", 0, kInvalid},
    {"2-1", 0, kInvalid},
    {"+-1", 0, kInvalid},
    {"1+", 0, kInvalid},
    {"A", 0, kInvalid},
    {"\xC3\xA9", 0, kInvalid},
    {"\xEF\xBB\xBF" "21", 0, kInvalid},
    {"1 2", 0, kInvalid},
    // Based integers.
    {"16#1F", 31, kConverted},
    {"#1F", 31, kConverted},
    {"0#1f", 31, kConverted},
    {"-#1F", -31, kConverted},
    {"2#101", 5, kConverted},
    {"36#Zz", 35 * 36 + 35, kConverted},
    {"8#17777777777", 2147483647, kConverted},
    {"16#FFFFFFFF", -1, kConverted},
    {"16#80000000", INT32_MIN, kConverted},
    {"-16#80000000", INT32_MIN, kConverted},
    {"-16#1", -1, kConverted},
    {"2#11111111111111111111111111111111", -1, kConverted},
    {"10#2147483647", 2147483647, kConverted},
    {"16#100000000", 0, kOutOfRange},
    {"10#2147483648", 0, kOutOfRange},
    {"-10#2147483648", 0, kOutOfRange},
    {"36#ZZZZZZZ", 0, kOutOfRange},
    {"1#0", 0, kBadBase},
    {"37#1", 0, kBadBase},
    {"99999999999999999999#1", 0, kBadBase},
    {"2#2", 0, kInvalid},
    {"17#H", 0, kInvalid},
    {"16#G", 0, kInvalid},
    {"16#1.5", 0, kInvalid},
    {"16#1#2", 0, kSecondSign},
    {"##", 0, kSecondSign},
    // The first syntax failure met from the left wins over range.
    {"99999999999x", 0, kInvalid},
    {"16#FFFFFFFFFFFG", 0, kInvalid},
    {"16#FFFFFFFFF#1", 0, kSecondSign},
    {"1#1#1", 0, kBadBase},
    {"1A#5", 0, kInvalid},
    // NUL ends the text, Ctrl-Z too before any number sign.
    {std::string("21\0xyz", 6), 21, kConverted},
    {std::string("99999999999\0", 12), 0, kOutOfRange},
    {"21\x1A" "abc", 21, kConverted},
    {"\x1A", 0, kConverted},
    {"16#1\x1A", 0, kInvalid},
    {std::string("16#1F\0G", 7), 31, kConverted},
    {std::string("-2147483648\0", 12), INT32_MIN, kConverted},
};

TEST(IntegerText, ConvertsOrNamesTheFailure) {
    for (const Case& c : kCases) {
        std::int32_t value = kUnchanged;
        // Passing the size lets texts with embedded NULs be tested, since the std::string keeps
        // the characters after the NUL.
        EXPECT_EQ(integer_from_text(c.text.data(), c.text.size(), value), c.outcome) << "text: " << c.text;
        EXPECT_EQ(value, c.outcome == kConverted ? c.value : kUnchanged) << "text: " << c.text;
    }
}

}  // namespace
