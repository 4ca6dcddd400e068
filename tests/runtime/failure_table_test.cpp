#include "runtime/failure_table.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

struct Expected {
    Failure failure;
    FailureKind kind;
    int number;
};

// The numbers and statements that the users' frames show: the same digits
// under two kinds are two entries.
TEST(FailureTable, EntriesCarryTheirKindAndNumber) {
    const Expected cases[] = {
        {Failure::ReadIntegerCharacter, FailureKind::Read, 6101},
        {Failure::MathInvalid, FailureKind::Math, 6101},
        {Failure::ReadRealCharacter, FailureKind::Read, 6103},
        {Failure::MathDivideByZero, FailureKind::Math, 6103},
        {Failure::MathOverflow, FailureKind::Math, 6104},
        {Failure::MathExpOverflow, FailureKind::Math, 6203},
        {Failure::MathPowerOverflow, FailureKind::Math, 6203},
        {Failure::ReadEndOfFile, FailureKind::Read, 6501},
        {Failure::OpenNotFound, FailureKind::Open, 6416},
        {Failure::WriteDiskFull, FailureKind::Write, 6422},
        {Failure::CloseDiskFull, FailureKind::Close, 6422},
        {Failure::ReadUnitNotConnected, FailureKind::Read, 6530},
        {Failure::WriteUnitNotConnected, FailureKind::Write, 6530},
        {Failure::AllocationFailed, FailureKind::Allocation, 6772},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(failure_kind(c.failure), c.kind);
        EXPECT_EQ(failure_number(c.failure), c.number);
    }
}

// No two entries give the same frame: a kind and a number name one entry,
// except the two math functions, told apart by their texts.
TEST(FailureTable, KindAndNumberNameOneEntry) {
    using Frame = std::pair<FailureKind, int>;
    std::map<Frame, std::set<std::string>> texts;
    for (const FailureEntry& entry : kFailureTable) {
        const bool new_text = texts[Frame(entry.kind, entry.number)].insert(entry.text).second;
        EXPECT_TRUE(new_text) << entry.number;
        if (entry.kind != FailureKind::Math || entry.number != 6203) {
            EXPECT_EQ(texts[Frame(entry.kind, entry.number)].size(), 1u) << entry.number;
        }
    }
    const std::set<std::string> math_functions = {"exp: OVERFLOW error", "**: OVERFLOW error"};
    EXPECT_EQ(texts[Frame(FailureKind::Math, 6203)], math_functions);
}

// Every frame has its "- " line; a number means one condition whatever the
// statement (a refused write at WRITE or at CLOSE), and two numbers never
// share a text.
TEST(FailureTable, EveryNumberHasATextOfItsOwn) {
    std::map<int, std::string> unit_texts;
    std::map<std::string, int> numbers;
    for (const FailureEntry& entry : kFailureTable) {
        SCOPED_TRACE(entry.number);
        const std::string text = entry.text;
        EXPECT_FALSE(text.empty());
        if (entry.kind == FailureKind::Math) continue;
        const auto [known, added] = unit_texts.emplace(entry.number, text);
        EXPECT_EQ(known->second, text);
        const auto [owner, first] = numbers.emplace(text, entry.number);
        EXPECT_EQ(owner->second, entry.number) << "shared text: " << text;
    }
}

// The texts of the arithmetic's stops are fixed, unlike those of the units.
TEST(FailureTable, ArithmeticTexts) {
    EXPECT_STREQ(failure_text(Failure::MathInvalid), "floating-point error: invalid");
    EXPECT_STREQ(failure_text(Failure::MathDivideByZero), "floating-point error: divide by zero");
    EXPECT_STREQ(failure_text(Failure::MathOverflow), "floating-point error: overflow");
    EXPECT_STREQ(failure_text(Failure::MathExpOverflow), "exp: OVERFLOW error");
    EXPECT_STREQ(failure_text(Failure::MathPowerOverflow), "**: OVERFLOW error");
    EXPECT_STREQ(failure_text(Failure::AllocationFailed), "not enough memory for array");
}

}  // namespace
